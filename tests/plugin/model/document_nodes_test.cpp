/*
 * Builds PDFs with sound and damaged page trees, annotations and thumbnails, and checks what the
 * nodes over them answer. A test fills pdf first, reserving object numbers where parents and kids
 * refer to each other, then calls Open, which adds one more page and creates the root; At and
 * Object work after that. Page numbers count from 1, while FindPageChild takes an index from 0.
 */
#include "node_test.h"
#include "plugin/model/document_nodes.h"
#include "plugin/model/node_renderer.h"
#include "plugin/model/page_tree.h"
#include "plugin/model/stream_node.h"
#include "support/external_tools.h"

using testing::ElementsAre;

namespace {

class DocumentNodes : public NodeTest {
protected:
    int AddPageBelow(int parent) { return pdf.Add("<< /Type /Page /Parent " + Ref(parent) + " >>"); }

    // Writes count as given, without comparing it with kids, so a test can make the two disagree.
    // A parent of 0 leaves /Parent out, as the top of a tree needs.
    void SetPages(int number, int count, const std::vector<int>& kids, int parent = 0)
    {
        QByteArray entries = parent != 0 ? "/Parent " + Ref(parent) : "";
        entries += " /Count " + QByteArray::number(count) + " /Kids [";
        for (const int kid : kids)
            entries += Ref(kid) + ' ';
        pdf.Set(number, "<< /Type /Pages " + entries + "] >>");
    }
};

} // namespace

TEST_F(DocumentNodes, PagesAreNumberedAndFoundAcrossBranches)
{
    const int top = pdf.Reserve(), left = pdf.Reserve(), empty = pdf.Reserve(), right = pdf.Reserve();
    const std::vector<int> pages = {AddPageBelow(left), AddPageBelow(left), AddPageBelow(top), AddPageBelow(right),
                                    AddPageBelow(right)};
    // In reading order the tree holds pages 0 and 1, then 2, then nothing, then 3 and 4; the empty
    // branch must not shift the numbers behind it.
    SetPages(left, 2, {pages[0], pages[1]}, top);
    SetPages(empty, 0, {}, top);
    SetPages(right, 2, {pages[3], pages[4]}, top);
    SetPages(top, 5, {left, pages[2], empty, right});
    Open("/Tree " + Ref(top));
    auto& node = At<CPDFNodePages>("Tree");

    for (int index = 0; index < 5; ++index) {
        const CPDFNodePage* const page = node.FindPageChild(0, index);
        ASSERT_NE(page, nullptr) << index;
        EXPECT_TRUE(page->Shows(Object(pages[index])));
        EXPECT_EQ(GetPageNumberOfDict(page->GetCosObj()), index + 1);
    }
    EXPECT_EQ(node.FindPageChild(0, 5), nullptr);
    EXPECT_EQ(node.FindPageChild(0, -1), nullptr);

    CPDFNodeCos& kids = At("Tree/Kids/[3]/Kids");
    EXPECT_THAT(Rows(kids), ElementsAre("[0] = Page#4", "[1] = Page#5"));
    // The array loses its element first, then the node goes. The page left over was number 5 and
    // becomes 4, since 2 + 1 + 0 pages come before its branch.
    Cos::ArrayRemove(kids.GetCosObj(), 0);
    kids.DeleteChild(kids.GetChildAt(0));
    EXPECT_THAT(Rows(kids), ElementsAre("[0] = Page#4"));
}

TEST_F(DocumentNodes, DamagedPageTreesGiveNoNumber)
{
    const int first = pdf.Reserve(), second = pdf.Reserve(), own = pdf.Reserve(), top = pdf.Reserve();
    const int inCircle = AddPageBelow(first);
    // Each is the other's parent and kid, so a walk up from inCircle, or down to index 0, comes
    // round again and has to be stopped.
    SetPages(first, 2, {second, inCircle}, second);
    SetPages(second, 1, {first}, first);
    pdf.Set(own, "<< /Type /Page /Parent " + Ref(own) + " >>");
    // Two of these counts add up to 4294967294, more than a 32-bit int can hold.
    const int liar = pdf.Add("<< /Type /Pages /Count 2147483647 >>");
    const int behindLiars = AddPageBelow(top);
    SetPages(top, 1, {liar, liar, behindLiars});
    Open("/Circle " + Ref(first));

    for (const int page : {inCircle, own, behindLiars})
        EXPECT_EQ(GetPageNumberOfDict(Object(page)), -1) << page;
    EXPECT_EQ(At<CPDFNodePages>("Circle").FindPageChild(0, 0), nullptr);
}

TEST_F(DocumentNodes, AnnotationFindsItsPage)
{
    const int first = pdf.AddPage();
    // In order: no /P, so the page holding the annotation counts; a /P naming page 1; a /P that is
    // no page, which falls back to the holder, page 2.
    pdf.AddPage({}, "/Annots [<< /Rect [30 40 10 20] >> << /P " + Ref(first) + " >> << /P << >> >>]");
    Open("/Loose << /Type /Annot >>");

    EXPECT_EQ(At("Pages/Kids/[1]/Annots/[0]").GetPageNumber(), 2);
    EXPECT_EQ(At("Pages/Kids/[1]/Annots/[1]").GetPageNumber(), 1);
    EXPECT_EQ(At("Pages/Kids/[1]/Annots/[2]").GetPageNumber(), 2);
    EXPECT_EQ(At("Loose").GetPageNumber(), -1);
    EXPECT_EQ(At("Pages/Kids/[1]/Annots/[0]").GetAnnotRect(),
              (FixedRect{FixedFromInt(10), FixedFromInt(40), FixedFromInt(30), FixedFromInt(20)}));
}

TEST_F(DocumentNodes, ThumbnailIsShownAndDrawnAsAnImageWithoutBeingChanged)
{
    const QByteArray redAndBlue =
        "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Width 2 /Height 1 /Filter /ASCIIHexDecode";
    const int bare = pdf.AddStream(redAndBlue, "FF0000 0000FF>");
    pdf.AddPage({}, "/Thumb " + Ref(pdf.AddStream("/Subtype /Image " + redAndBlue, "FF0000 0000FF>")));
    pdf.AddPage({}, "/Thumb " + Ref(bare));
    Open();

    for (const char* const page : {"[0]", "[1]"}) {
        auto& thumbnail = At<CPDFNodeStream>(QString("Pages/Kids/%1/Thumb").arg(page));
        // 14 counts the encoded characters, with the space and the end mark; decoded, the two
        // pixels take 6 bytes.
        EXPECT_EQ(thumbnail.GetLabel(false), "(XObject:Image) Stream Bytes: 14") << page;
        EXPECT_TRUE(thumbnail.GetInfoText().startsWith("Type: XObject\r\nSubType: Image\r\n"));
        const std::unique_ptr<CPDFNodeStream> clone = thumbnail.Clone();
        for (CPDFNodeStream* const node : {&thumbnail, clone.get()}) {
            const QImage picture = RenderNode(*node, 1.0, Qt::white).image;
            ASSERT_EQ(picture.size(), QSize(2, 1)) << page;
            EXPECT_EQ(picture.pixelColor(1, 0), Qt::blue);
        }
    }
    EXPECT_FALSE(IsModified());
    // The bare thumbnail passes for an image without gaining a /Subtype, here or in the saved
    // file.
    EXPECT_TRUE(IsNull(EntryOf(Object(bare), "Subtype")));
    const QString saved = bench.TempPath("saved.pdf");
    ASSERT_TRUE(bench.SaveAs(doc, saved));
    EXPECT_FALSE(QpdfObject(saved, bare).contains("/Subtype"));
}
