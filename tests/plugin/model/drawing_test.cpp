/*
 * Renders document nodes and checks the size, colours and status of the result, then checks the
 * node icons by their pixels. The drawing tests put streams into pdf, call Open and render by
 * path; where the right picture is hard to state in numbers, poppler draws the same document and
 * ShareApart measures the difference. SavedForPoppler has to follow Open, because Open still adds
 * a page and the catalog entries. That page comes last, so the test's own pages are numbered from
 * 1.
 */
#include "node_test.h"
#include "plugin/model/node_renderer.h"
#include "plugin/model/xobject_nodes.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace {

using enum Rendering::Status;

const QByteArray kRedAndBlue = "/Subtype /Image /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /ASCIIHexDecode ";
// Two RGB pixels, red then blue. They fit a /Width of 2 and a /Height of 1, which each user adds.
const QByteArray kRedAndBlueData = "FF0000 0000FF>";

class Drawing : public NodeTest {
protected:
    Rendering Render(const QString& path, double zoom = 1.0) { return RenderNode(At(path), zoom, Qt::white); }

    /// The document as it was opened, for another reader.
    QString SavedForPoppler()
    {
        QString path = bench.TempPath("drawn.pdf");
        WriteWholeFile(path, pdf.Build());
        return path;
    }
};

/// The share of the pixels of two pictures of one size that plainly differ in colour.
double ShareApart(const QImage& ours, const QImage& theirs)
{
    // Channels run from 0 to 255. Red against white is 255 apart in green and counts; a softer
    // edge that is 40 apart does not.
    constexpr int kPlainDifference = 64;
    int apart = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QColor one = ours.pixelColor(x, y);
            const QColor other = theirs.pixelColor(x, y);
            apart += std::max({std::abs(one.red() - other.red()), std::abs(one.green() - other.green()),
                               std::abs(one.blue() - other.blue())})
                             > kPlainDifference
                         ? 1
                         : 0;
        }
    }
    // ours must not be empty and theirs must cover it, or this divides by zero or the loops read
    // outside the picture; callers assert or scale the size first.
    return double(apart) / (ours.width() * ours.height());
}

/// Those corners of a picture that are dark a twentieth of its size in from its edges.
QStringList DarkCorners(const QImage& image)
{
    // Points off the edges miss their blended pixels. For 750 by 375 they lie at x 37 and 712 and
    // at y 18 and 356.
    const int left = image.width() / 20;
    const int right = image.width() - 1 - left;
    const int top = image.height() / 20;
    const int bottom = image.height() - 1 - top;
    const std::pair<QPoint, QString> corners[] = {
        {{left, top}, "upper left"},
        {{right, top}, "upper right"},
        {{left, bottom}, "lower left"},
        {{right, bottom}, "lower right"},
    };
    QStringList dark;
    for (const auto& [point, name] : corners) {
        if (image.pixelColor(point).lightness() < 128)
            dark << name;
    }
    return dark;
}

} // namespace

TEST_F(Drawing, FormIsDrawnUprightFromTheCornerOfItsBox)
{
    const QByteArray upperLeftRed = "1 0 0 rg 50 100 100 50 re f";
    // The same box with its corners swapped, and a string for a matrix: it must draw just as the
    // plain form does.
    const int turned = pdf.AddStream("/Subtype /Form /BBox [250 150 50 50] /Matrix (wrong)", upperLeftRed);
    Open("/XObject << /A " + Ref(pdf.AddStream("/Subtype /Form /BBox [50 50 250 150]", upperLeftRed)) + " /B "
         + Ref(turned) + " >>");

    for (const char* const path : {"XObject/A", "XObject/B"}) {
        const QImage image = Render(path, 2.0).image;
        ASSERT_EQ(image.size(), QSize(400, 200)) << path;
        // At zoom 2 the middle of the 200 by 100 box is at 200, 100. The red quarter ends there,
        // so two pixels short of it is red, and two beyond, to the right or below, is white.
        EXPECT_EQ(image.pixelColor(198, 98), Qt::red);
        EXPECT_EQ(image.pixelColor(202, 98), Qt::white);
        EXPECT_EQ(image.pixelColor(198, 102), Qt::white);
    }
    EXPECT_EQ(RenderNode(At("XObject/A"), 1.0, Qt::NoBrush).image.pixelColor(150, 75).alpha(), 0);
}

// Each page paints one form, and its media box is where the form lands on it: our picture of the form is poppler's
// picture of the page.
TEST_F(Drawing, FormIsDrawnWholeThroughItsMatrixAsAPageShowsIt)
{
    // Green only around the box, where it is clipped away.
    const QByteArray content = "1 1 1 rg 50 50 200 100 re f 1 0 0 rg 50 100 100 50 re f 0 0 1 rg 150 50 m 250 50 l "
                               "250 100 l f 0 1 0 rg -99 -99 999 999 re 50 50 200 100 re f*";
    // Each box bounds the corners of the /BBox after the matrix. In the last case x + 0.5y + 10
    // runs from 50 + 25 + 10 = 85 to 250 + 75 + 10 = 335, and y + 20 from 70 to 170.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"[2 0 0 2 0 0]", "[100 100 500 300]"},
        {"[0 1 -1 0 0 0]", "[-150 50 -50 250]"},
        {"[1 0 0 -1 0 0]", "[50 -150 250 -50]"},
        {"[1 0 0.5 1 10 20]", "[85 70 335 170]"},
    };
    QByteArray forms;
    for (const auto& [matrix, box] : cases) {
        const int form = pdf.AddStream("/Subtype /Form /BBox [50 50 250 150] /Matrix " + matrix, content);
        pdf.AddPage("/F Do", "/MediaBox " + box + " /Resources << /XObject << /F " + Ref(form) + " >> >>");
        forms += Ref(form) + ' ';
    }
    Open("/XObject [" + forms + "]");
    const QString path = SavedForPoppler();

    for (int index = 0; const auto& [matrix, box] : cases) {
        // Poppler's pages count from 1, the array from 0. The index moves on in the next
        // statement, so this one has to come first.
        const QImage theirs = PopplerPicture(path, index + 1);
        const QImage ours = Render(QString("XObject/[%1]").arg(index++)).image;
        ASSERT_EQ(ours.size(), theirs.size()) << matrix.toStdString();
        EXPECT_LT(ShareApart(ours, theirs), 0.01) << matrix.toStdString();
    }
}

TEST_F(Drawing, SaysWhyThereIsNoPicture)
{
    // Malformed or empty boxes give nothing to draw. The large ones differ: 30000 by 30000 is 900
    // million pixels, the next box is wider than a 32-bit integer can tell, and 40000 by 1 has few
    // pixels but one long side.
    const std::pair<QByteArray, Rendering::Status> cases[] = {
        {"/Subtype /Form /BBox [0 0 1]", NothingToDraw},
        {"/Subtype /Form /BBox [0 0 /x 1]", NothingToDraw},
        {"/Subtype /Form /BBox 5", NothingToDraw},
        {"/Subtype /Image /Width 0 /Height 0", NothingToDraw},
        {"/Subtype /Form /BBox [0 0 30000 30000]", TooLarge},
        {"/Subtype /Form /BBox [-99999999999 0 99999999999 1]", TooLarge},
        {"/Subtype /Image /Width 40000 /Height 1", TooLarge},
    };
    QByteArray streams;
    for (const auto& [entries, status] : cases)
        streams += Ref(pdf.AddStream(entries, "")) + ' ';
    Open("/XObject [" + streams + "] /Bad " + Ref(pdf.AddStream("/Type /XObject /Subtype /Image /Width (1)", "")));

    for (int index = 0; const auto& [entries, status] : cases)
        EXPECT_EQ(Render(QString("XObject/[%1]").arg(index++)).status, status) << entries.toStdString();
    // The message comes up during rendering, so it has to be announced beforehand.
    dialogs.ExpectMessage("Invalid Image XObject");
    EXPECT_EQ(Render("Bad").status, NothingToDraw);
}

TEST_F(Drawing, AContentStreamTakesTheBoxAndResourcesThatItsPageInherits)
{
    const int image = pdf.AddStream(kRedAndBlue + "/Width 2 /Height 1", kRedAndBlueData);
    // An image fills the unit square, which this matrix stretches over the 20 by 10 box. Each of
    // the two pixels becomes 10 wide, so x = 18 lies in the blue one.
    const int contents = pdf.AddStream("", "20 0 0 10 0 0 cm /I Do");
    const int page =
        pdf.Add("<< /Type /Page /Parent " + Ref(PdfBuilder::kPages) + " /Contents " + Ref(contents) + " >>");
    pdf.Set(PdfBuilder::kPages, "<< /Type /Pages /Count 1 /Kids [" + Ref(page)
                                    + "] /MediaBox [0 0 20 10] /Resources << /XObject << /I " + Ref(image)
                                    + " >> >> >>");
    Open();

    const QImage picture = Render("Pages/Kids/[0]/Contents").image;
    ASSERT_EQ(picture.size(), QSize(20, 10));
    EXPECT_EQ(picture.pixelColor(18, 5), Qt::blue);
}

TEST_F(Drawing, DrawablesShareResourcesAndLeaveNothingBehind)
{
    const int image = pdf.AddStream(kRedAndBlue + "/Width 2 /Height 1", kRedAndBlueData);
    pdf.AddPage("20 0 0 10 0 0 cm /I Do",
                "/MediaBox [0 0 20 10] /Resources << /XObject << /I " + Ref(image) + " >> >>");
    Open();
    const QString contents = "Pages/Kids/[0]/Contents";

    // Three ways to one picture: the content stream, the 2 by 1 image at zoom 10, and a clone of
    // the stream.
    for (const QImage& picture : {Render(contents).image, Render("Pages/Kids/[0]/Resources/XObject/I", 10.0).image,
                                  RenderNode(*At<CPDFNodeStream>(contents).Clone(), 1.0, Qt::white).image}) {
        ASSERT_EQ(picture.size(), QSize(20, 10));
        EXPECT_EQ(picture.pixelColor(1, 5), Qt::red);
        EXPECT_EQ(picture.pixelColor(18, 5), Qt::blue);
    }
    const NodePtr<CPDFNodeXObject> drawable = At(contents).GetDrawable();
    const int number = Cos::ObjectNumber(drawable->GetCosObj());
    EXPECT_TRUE(drawable->GetChild("Resources")->GetChild("XObject")->GetChild("I")->Shows(Object(image)));
    EXPECT_FALSE(IsModified());

    // Gives the document a change to save, after the check that drawing made none. The drawable
    // still exists during the save, which is when its form could get into the file.
    PutEntry(root->GetCosObj(), "Changed", Integer(1));
    ASSERT_TRUE(bench.Save(doc));
    EXPECT_FALSE(ReadWholeFile(bench.TempPath("test.pdf")).contains("/Form"));

    // The drawable goes with the root: its NodePtr turns null, and the number noted above leads to
    // no object any more.
    root.reset();
    EXPECT_EQ(drawable, nullptr);
    EXPECT_TRUE(IsNull(Object(number)));
}

// At half its height.
TEST_F(Drawing, GlyphBoxComesFromItsMetrics)
{
    // With d0 the first two numbers count: 500 wide and 300 / 2 = 150 high. With d1 the last two
    // do: 550 and 700 / 2 = 350, to which the -10 adds nothing. A zero height, a fraction, a
    // number too long for an integer or missing metrics give an empty picture.
    const std::pair<QByteArray, QSize> cases[] = {
        {"500 300 d0", {500, 150}}, {"\n600 0 0 -10 550 700 d1", {550, 350}}, {"500 0 d0", {0, 0}},
        {"500.5 300 d0", {0, 0}},   {"99999999999999999999 1 d0", {0, 0}},    {"", {0, 0}},
    };
    QByteArray procedures;
    for (const auto& [data, size] : cases)
        procedures += Ref(pdf.AddStream("", data)) + ' ';
    Open("/CharProcs [" + procedures + "]");

    for (int index = 0; const auto& [data, size] : cases)
        EXPECT_EQ(Render(QString("CharProcs/[%1]").arg(index++)).image.size(), size) << data.toStdString();
}

// A right triangle with its right angle in the lower left corner of the glyph's box, shown on a page at one point to
// the glyph's unit.
TEST_F(Drawing, GlyphIsUprightAtHalfItsHeightAsAPageShowsIt)
{
    const int triangle = pdf.AddStream("", "1000 0 0 0 750 750 d1 0 0 m 600 0 l 0 600 l f");
    // The font matrix of 0.001 and the size of 1000 cancel out, which makes one unit one point.
    const int font = pdf.Add("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 750 750] /FontMatrix [0.001 0 0 0.001 0 0] "
                             "/CharProcs << /triangle "
                             + Ref(triangle)
                             + " >> /Encoding << /Type /Encoding /Differences [97 /triangle] >> /FirstChar 97 "
                               "/LastChar 97 /Widths [1000] >>");
    pdf.AddPage("BT /F0 1000 Tf (a) Tj ET",
                "/MediaBox [0 0 750 750] /Resources << /Font << /F0 " + Ref(font) + " >> >>");
    Open();

    const QImage theirs = PopplerPicture(SavedForPoppler());
    const QImage ours = Render("Pages/Kids/[0]/Resources/Font/F0/CharProcs/triangle").image;
    ASSERT_EQ(theirs.size(), QSize(750, 750));
    ASSERT_EQ(ours.size(), QSize(750, 375));
    EXPECT_EQ(DarkCorners(theirs), QStringList{"lower left"});
    EXPECT_EQ(DarkCorners(ours), DarkCorners(theirs));
    // ShareApart reads both pictures at the same coordinates, so poppler's is first squeezed to
    // half its height.
    EXPECT_LT(ShareApart(ours, theirs.scaled(ours.size())), 0.01);
}

TEST_F(Drawing, BitmapFileHasThreeBytesAPixel)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);

    ASSERT_TRUE(SaveBitmapFile(image, bench.TempPath("a.bmp")));
    const QByteArray file = ReadWholeFile(bench.TempPath("a.bmp"));
    // 54 bytes of headers and two rows of 3 x 3 = 9 bytes, each padded to 12: 54 + 24 = 78. Pixels
    // are stored blue first, so red reads 0000ff.
    EXPECT_EQ(file.size(), 78);
    EXPECT_EQ(file.mid(54, 3).toHex(), "0000ff");
    EXPECT_FALSE(SaveBitmapFile(image, bench.TempPath("missing/a.bmp")));
}

TEST_F(Drawing, EveryKindOfNodeHasItsOwnIcon)
{
    QList<QImage> seen;
    // Counts through the enumerators by value, so they must follow each other without gaps; one
    // placed after NODE_IMAGE_ANNOT would not be covered.
    for (int image = NODE_IMAGE_NONE; image <= NODE_IMAGE_ANNOT; ++image) {
        for (const NodeOverlay overlay : {NODE_OVERLAY_NONE, NODE_OVERLAY_INDIRECT}) {
            const QImage icon = NodeIcon(static_cast<NodeImage>(image), overlay).pixmap(16).toImage();
            EXPECT_GT(icon.pixelColor(8, 8).alpha(), 0) << image;
            EXPECT_FALSE(seen.contains(icon)) << image;
            seen << icon;
        }
    }
}

namespace {

/// CIE L*a*b* of an sRGB colour, where a distance of 2 is just noticeable.
std::array<double, 3> Lab(QColor color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double r = linear(color.redF());
    const double g = linear(color.greenF());
    const double b = linear(color.blueF());
    // Relative to the white of daylight.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    // The divisors are the sums of the weights, so white gives 1 for x, y and z, which makes its
    // lightness 100 and its two colour values 0.
    const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505);
    const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

/// The share of the icon's pixels that differ plainly from the background, in lightness or in hue.
double ShareStandingOut(const QImage& icon, QColor background)
{
    constexpr double kPlainDifference = 30;
    // With the background under the icon, clear pixels come out at distance 0 and half-clear ones
    // as they are seen. The painter is a temporary, finished before the pixels are read.
    QImage row(icon.size(), QImage::Format_ARGB32);
    row.fill(background);
    QPainter(&row).drawImage(0, 0, icon);
    const std::array<double, 3> behind = Lab(background);
    int standing = 0;
    for (int y = 0; y < row.height(); ++y) {
        for (int x = 0; x < row.width(); ++x) {
            const std::array<double, 3> pixel = Lab(row.pixelColor(x, y));
            const double distance = std::hypot(pixel[0] - behind[0], pixel[1] - behind[1], pixel[2] - behind[2]);
            standing += distance >= kPlainDifference ? 1 : 0;
        }
    }
    return double(standing) / (row.width() * row.height());
}

} // namespace

// On light and dark bases, and on the current row in a light and in a dark theme, whose blue the style does not
// mix into the icon.
TEST_F(Drawing, IconsStandOutOnAnyRow)
{
    // Of the 256 pixels of a 16 by 16 icon, at least 52 have to stand out.
    constexpr double kMinShare = 0.2;
    const QColor backgrounds[] = {Qt::white, QColor(0x2a, 0x2a, 0x2a), QColor(0x30, 0x8c, 0xc6),
                                  QColor(0x12, 0x60, 0x8a)};
    for (int image = NODE_IMAGE_NONE; image <= NODE_IMAGE_ANNOT; ++image) {
        for (const NodeOverlay overlay : {NODE_OVERLAY_NONE, NODE_OVERLAY_INDIRECT}) {
            const QIcon& icon = NodeIcon(static_cast<NodeImage>(image), overlay);
            const QImage normal = icon.pixmap(16).toImage();
            // The shares below are measured on the normal picture, so they hold for a selected row
            // just as long as selecting leaves the icon unchanged.
            EXPECT_EQ(icon.pixmap(16, QIcon::Selected).toImage(), normal) << image;
            for (const QColor background : backgrounds)
                EXPECT_GE(ShareStandingOut(normal, background), kMinShare) << image << background.name().toStdString();
        }
    }
}
