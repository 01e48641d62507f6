// The readers that the fuzz targets in tools/fuzz drive, on what they must reach and on shapes of input that
// could take them without end.
#include "support/content_page.h"
#include "support/hostile_input.h"
#include "support/pdf_builder.h"

#include <gmock/gmock.h>

namespace {

constexpr int kDeep = 5000;

QByteArray Repeated(const QByteArray& text, int times = kDeep)
{
    return text.repeated(times);
}

class HostileInputTest : public testing::Test {
protected:
    HostileInput reader;
    PdfBuilder pdf;
};

TEST_F(HostileInputTest, TheReadersReachWhatAPageHolds)
{
    // On the page, the square at four points of the grid and its middle. In the annotation, its appearance and
    // itself at each of sixteen, and at one of them the square again, drawn at half the size.
    EXPECT_EQ(reader.ReadPage(PageDrawing("0 0 50 50 re f")), 4 + 1 + 16 * 2 + 1);

    pdf.AddPage("0 0 50 50 re f");
    EXPECT_GT(reader.ReadTree(pdf.Build()), 5);
    EXPECT_EQ(reader.ReadTree("not a PDF"), 0);
}

TEST_F(HostileInputTest, ContentThatNestsOrDrawsItselfEnds)
{
    const QByteArray square = " 0 0 50 50 re f";
    const QByteArray cases[] = {
        Repeated("[") + square,
        Repeated("<< /A ") + square,
        Repeated("q ") + square,
        Repeated("/MC BMC ") + square,
        Repeated("/MC << /A [1] >> BDC BX ") + square,
        Repeated("q 0.9 0 0 0.9 5 5 cm /Fm Do Q ", 30) + square,
        Repeated("/Fm Do ", 500) + square,
        Repeated("BT /F4 12 Tf [<0001> -5 <00> ", 500) + square,
    };
    for (const QByteArray& content : cases) {
        SCOPED_TRACE(content.left(40).toStdString());
        EXPECT_GT(reader.ReadPage(PageDrawing(content)), 0);
    }
}

TEST_F(HostileInputTest, ObjectsThatNestOrLoopEnd)
{
    const int first = pdf.Reserve();
    const int second = pdf.Add(Ref(first));
    pdf.Set(first, Ref(second));
    const int outlines = pdf.Reserve();
    const int item = pdf.Reserve();
    pdf.Set(outlines, "<< /Type /Outlines /First " + Ref(item) + " /Last " + Ref(item) + " /Count 1 >>");
    pdf.Set(item, "<< /Title (a) /Parent " + Ref(outlines) + " /First " + Ref(item) + " /Next " + Ref(item) + " >>");
    const int names = pdf.Reserve();
    pdf.Set(names, "<< /Kids [" + Ref(names) + "] /Limits [(a) (z)] >>");
    int chain = pdf.Add("null");
    for (int link = 0; link < kDeep; ++link)
        chain = pdf.Add('[' + Ref(chain) + ']');
    // Deeper than MuPDF parses, which leaves these two unreadable. In the catalog, they would make the file so.
    const int deep = pdf.Add(Repeated("[") + Repeated("]"));
    const int deeper = pdf.Add(Repeated("<< /A ") + Repeated(">>"));

    const int page = pdf.AddPage("0 0 50 50 re f");
    pdf.Set(PdfBuilder::kPages,
            "<< /Type /Pages /Kids [" + Ref(PdfBuilder::kPages) + ' ' + Ref(page) + "] /Count 999999999 >>");
    pdf.AddToCatalog("/Loop " + Ref(first) + " /Outlines " + Ref(outlines) + " /Names << /Dests " + Ref(names)
                     + " >> /Chain " + Ref(chain) + " /Deep " + Ref(deep) + " /Deeper " + Ref(deeper));
    EXPECT_EQ(reader.ReadTree(pdf.Build()), HostileInput::kMaxNodes);
}

} // namespace
