// What the fuzz targets in tools/fuzz found, each input as small as it would go, read as the targets read it.
#include "support/content_page.h"
#include "support/hostile_input.h"
#include "support/pdf_builder.h"

#include <gmock/gmock.h>

namespace {

class Findings : public testing::Test {
protected:
    HostileInput reader;
};

TEST_F(Findings, TheReadersReachWhatAPageHolds)
{
    // On the page, the square at four points of the grid and its middle. In the annotation, its appearance and
    // itself at each of sixteen, and at one of them the square again, drawn at half the size.
    EXPECT_EQ(reader.ReadPage(PageDrawing("0 0 50 50 re f")), 4 + 1 + 16 * 2 + 1);

    PdfBuilder pdf;
    pdf.AddPage("0 0 50 50 re f");
    EXPECT_GT(reader.ReadTree(pdf.Build()), 5);
    EXPECT_EQ(reader.ReadTree("not a PDF"), 0);
}

} // namespace
