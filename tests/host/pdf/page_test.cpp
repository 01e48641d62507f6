/*
 * Draws pages and forms and looks at single pixels, to check rotation, crop boxes, annotations,
 * damaged page trees, endless content and the separation of documents. A test fills the fixture's
 * builder, opens the built bytes in the bare host and makes a Page from the document and an index
 * that counts from 0. What is added to the builder after Build is not in the opened document, so
 * the objects come first and the drawing last.
 */
#include "host/pdf/mupdf.h"
#include "host/pdf/page.h"
#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"
#include "support/bare_host.h"
#include "support/pdf_builder.h"
#include "support/printers.h"

#include <QPainter>

#include <gmock/gmock.h>

#include <vector>

namespace {

using host::Page;

class PageTest : public testing::Test {
protected:
    // At a scale of 1 a point is a pixel, so the coordinates in the tests count points from the
    // upper left corner of the upright page.
    static QImage Render(const Page& page) { return page.Render(1, QRect(QPoint(), page.Size().toSize())); }

    BareHost bare;
    PdfBuilder pdf;
};

TEST_F(PageTest, APageIsShownUprightWithinItsCropBox)
{
    // A red square in the crop box's lower left corner.
    const std::pair<int, QPoint> cases[] = {{0, {5, 95}}, {90, {5, 5}}, {180, {195, 5}}, {-90, {95, 195}}};
    for (const auto& [rotation, corner] : cases) {
        pdf.AddPage("1 0 0 rg 0 0 60 30 re f", "/CropBox [50 20 250 120] /Rotate " + QByteArray::number(rotation));
    }
    host::Document& document = bare.OpenBytes(pdf.Build());
    for (int index = 0; const auto& [rotation, corner] : cases) {
        const Page page(document, index++);
        // The point lies 5 right of and 5 above the crop box's lower left corner. The box is 200
        // by 100, so unrotated it lands at (5, 100 - 5). A quarter turn clockwise brings that
        // corner to the upper left, and -90 brings it to the lower right of a page now 100 wide
        // and 200 high: (95, 195).
        EXPECT_EQ(page.ToUpright().map(QPoint(55, 25)), corner) << rotation;
        EXPECT_EQ(Render(page).pixelColor(corner), Qt::red) << rotation;
        EXPECT_EQ(Render(page).pixelColor(50, 50), Qt::white) << rotation;
    }
}

TEST_F(PageTest, AnnotationsShowTheirStateAndDrawingChangesNothing)
{
    const auto square = [&](const QByteArray& color) {
        return Ref(pdf.AddStream("/BBox [0 0 1 1]", color + " rg 0 0 1 1 re f"));
    };
    // The first entry is a bare number, which still counts as index 0; the highlight is index 1.
    // With the page turned by 90, a point (x, y) is shown at (y, x), so the hidden third
    // annotation (/F 2) would appear around (15, 35).
    pdf.AddPage("", "/MediaBox [0 0 100 100] /Rotate 90 /Annots [ 7 << /Subtype /Highlight /Rect [0 0 9 9] >>"
                    "<< /Rect [10 10 20 20] /AS /On /AP << /N << /Off "
                        + square("1 0 0") + " /On " + square("0 1 0")
                        + " >> >> >>"
                          "<< /Rect [30 10 40 20] /F 2 /AP << /N "
                        + square("1 0 0")
                        + " >> >>"
                          "<< /Rect [50 50 80 60] /F 16 /AP << /N "
                        + square("0 0 1") + " >> >> ]");
    host::Document& document = bare.OpenBytes(pdf.Build());
    Page page(document, 0);
    const QImage picture = Render(page);

    EXPECT_EQ(picture.pixelColor(15, 15), Qt::green);
    EXPECT_EQ(picture.pixelColor(15, 35), Qt::white);
    // /F 16 keeps an annotation upright on a turned page, held by its upper left corner: (50, 60)
    // is shown at (60, 50), and from there it stays 30 wide and 10 high. Turned with the page, it
    // would not reach (85, 55).
    EXPECT_EQ(page.AnnotBounds(PDModel::AnnotAt(&page, 4)), QRectF(60, 50, 30, 10));
    EXPECT_EQ(picture.pixelColor(85, 55), Qt::blue);
    // MuPDF can make up an appearance for a highlight that has none. Drawing must not leave it in
    // the document.
    EXPECT_TRUE(IsNull(EntryOf(PDModel::AnnotAt(&page, 1).object, "AP")));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(PageTest, AWreckedPageSaysWhyAndSparesTheOthers)
{
    const int sound = pdf.AddPage();
    const int empty = pdf.AddPage("", "/MediaBox [0 0 0 0]");
    const int orphan = pdf.Reserve();
    pdf.Set(orphan, "<< /Type /Page /Parent " + Ref(orphan) + " >>");
    // The tree names itself among its kids and claims two billion pages. Its circle yields no
    // page, so the sound page has index 2, and index 3 is refused as page 4, since messages count
    // from 1.
    pdf.Set(PdfBuilder::kPages, "<< /Type /Pages /Count 2000000000 /Kids [" + Ref(empty) + ' ' + Ref(orphan) + ' '
                                    + Ref(PdfBuilder::kPages) + ' ' + Ref(sound) + "] >>");
    host::Document& document = bare.OpenBytes(pdf.Build());

    const auto failsWith = [](const char* reason) {
        return testing::ThrowsMessage<host::Error>(testing::HasSubstr(reason));
    };
    EXPECT_THAT([&] { Page(document, 0); }, failsWith("/MediaBox"));
    EXPECT_THAT([&] { Page(document, 1); }, failsWith("circle"));
    EXPECT_THAT([&] { Page(document, 3); }, failsWith("page 4"));
    EXPECT_EQ(PDModel::IndexOfPage(Page(document, 2).Object()), 2);

    // The tree window goes to a page's node also when the page cannot be shown.
    const auto objectAt = [&](int index) { return Cos::ObjectNumber(PDModel::PageObjectAt(document.Ref(), index)); };
    EXPECT_EQ(objectAt(0), empty);
    EXPECT_EQ(objectAt(1), orphan);
    EXPECT_EQ(objectAt(2), sound);
    EXPECT_TRUE(IsNull(PDModel::PageObjectAt(document.Ref(), 3)));
    EXPECT_TRUE(IsNull(PDModel::PageObjectAt(document.Ref(), -1)));
}

TEST_F(PageTest, ContentThatExplodesIsCutOff)
{
    // More than a terabyte of blanks, all told.
    const int bomb = pdf.AddStream("/Filter /FlateDecode", Deflate(QByteArray(1 << 24, ' ')));
    const int square = pdf.AddStream("", "1 0 0 rg 0 0 612 792 re f");
    // The square comes first, so it is painted before the limit is reached and has to remain in
    // the picture.
    pdf.AddPage("", "/Contents [" + Ref(square) + (' ' + Ref(bomb)).repeated(100'000) + ']');

    EXPECT_EQ(Render(Page(bare.OpenBytes(pdf.Build()), 0)).pixelColor(9, 9), Qt::red);
}

TEST_F(PageTest, DrawingOneDocumentLeavesTheOthersTablesAlone)
{
    // MuPDF finds an equal function of another document in its cache, and looks up where that one lies in the
    // table of the document that it draws: beyond the table's end, which it then grows to that number.
    const auto addShadedPage = [](PdfBuilder& builder, const QByteArray& function) {
        const int shading =
            builder.Add("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] /Function " + function + " >>");
        builder.AddPage("/Sh sh", "/Resources << /Shading << /Sh " + Ref(shading) + " >> >>");
    };
    PdfBuilder small;
    addShadedPage(small, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>");
    // Pushes the shading's number far beyond the end of the small file's table.
    constexpr int kFarObjects = 400;
    for (int count = 0; count < kFarObjects; ++count)
        pdf.Add("null");
    addShadedPage(pdf, "<< /C0 [0] /C1 [1] /Domain [0 1] /FunctionType 2 /N 1 >>");

    host::Document& first = bare.OpenBytes(small.Build(), "small.pdf");
    host::Document& second = bare.OpenBytes(pdf.Build(), "large.pdf");
    const auto tableLength = [&] { return pdf_xref_len(host::Context(), first.Pdf()); };
    const int length = tableLength();
    // The order matters: the first drawing fills the cache in which the second one looks.
    Render(Page(first, 0));
    Render(Page(second, 0));
    EXPECT_EQ(tableLength(), length);
}

TEST_F(PageTest, AFormIsDrawnThroughItsMatrixAndAFailureIsTold)
{
    // The caller's matrix doubles x, and the painter moves by 10: the form's own /Matrix comes first, so its
    // shift of 5 is doubled too. A /Matrix of five numbers is none.
    const std::pair<QByteArray, QRect> cases[] = {
        {"/Matrix [1 0 0 2 5 0]", {20, 10, 20, 20}},
        {"/Matrix [1 0 0 2 5]", {10, 10, 20, 10}},
        {"", {10, 10, 20, 10}},
    };
    std::vector<int> forms;
    // The content paints far beyond the /BBox, so the blue area also shows that the form is
    // clipped.
    for (const auto& [matrix, drawn] : cases)
        forms.push_back(pdf.AddStream("/BBox [0 0 10 10] " + matrix, "0 0 1 rg -99 -99 199 199 re f"));
    const int broken = pdf.AddStream("/BBox [0 0 10 10]", "/Missing Do");
    const CosDoc doc = bare.OpenBytes(pdf.Build()).CosRef();

    for (int index = 0; const auto& [matrix, drawn] : cases) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(10, 10);
        // For the first case, the form's matrix turns the 10 by 10 box into x 5 to 15 and y 0 to
        // 20, the caller's into x 10 to 30, and the painter's shift into x 20 to 40 and y 10 to
        // 30.
        PDModel::DrawForm(Cos::ObjectByNumber(doc, forms[index++]), painter, {.a = FixedFromInt(2)});
        painter.end();
        QRect blue;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                blue |= image.pixelColor(x, y) == Qt::blue ? QRect(x, y, 1, 1) : QRect();
        }
        EXPECT_EQ(blue, drawn) << matrix.toStdString();
    }
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_TRUE(Attempt([&] { PDModel::DrawForm(Cos::ObjectByNumber(doc, broken), painter, {}); }));
}

} // namespace
