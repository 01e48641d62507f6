/*
 * Builds small PDFs in memory, opens them in the tree window and checks which node the view's
 * finders reach for a given object. A finder gets a start node, a chain of the streams that
 * enclose the object, outermost first, and in some cases the object itself. Results are compared
 * as node paths, and nullptr means that nothing was found. The PDF has to be complete before Open,
 * because the chains and start nodes are taken from the opened document.
 */
#include "tree_test.h"

#include <QTreeWidget>

namespace {

constexpr auto PathOf = &TreeDriver::PathOf;

class TreeFinders : public TreeTest {
protected:
    // The entries are appended to kForm, whose trailing space keeps the two apart. Without entries
    // the form has no /Resources, which the tests use to make a search go on further out.
    int AddForm(const QByteArray& entries = {}) { return pdf.AddStream(kForm + entries, ""); }

    // Turns object numbers into objects in the order given. The tests call it only after Open.
    std::vector<CosObj> ChainOf(std::initializer_list<int> numbers) const
    {
        std::vector<CosObj> chain;
        for (const int number : numbers)
            chain.push_back(Object(number));
        return chain;
    }

    static inline const QByteArray kForm = "/Subtype /Form /BBox [0 0 9 9] ";
    static inline const QString kPage = "Pages/Kids/[0]/";
};

TEST_F(TreeFinders, ResourcesAreFoundFromTheInnermostFormOutwards)
{
    // This font is listed twice, as /Own in the outer form and as /B in the page tree root, so the
    // path found shows which dictionary was searched first.
    const int font = pdf.Add("<< /Type /Font >>");
    const int pageFont = pdf.Add("<< /Type /Font >>");
    const int image = pdf.AddStream("/Subtype /Image /ColorSpace /DeviceGray", "");
    const int bare = AddForm();
    const int outer = AddForm("/Resources << /Font << /Own " + Ref(font) + " >> /XObject << /Bare " + Ref(bare)
                              + " /Im " + Ref(image) + " >> >>");
    const int page = pdf.AddPage();
    // The resources sit on the page tree root, so the page gets them by inheritance and the
    // expected paths start at Pages/Resources, not at the page.
    pdf.Set(PdfBuilder::kPages, "<< /Type /Pages /Count 1 /Kids [" + Ref(page) + "] /Resources << /XObject << /Outer "
                                    + Ref(outer) + " >> /Font << /A " + Ref(pageFont) + " /B " + Ref(font)
                                    + " >> /ExtGState << /G1 << /LW 1 >> /G2 << /LW 1 >> >> >> >>");
    const TreeDriver tree = Open();
    CPDFVKView& view = tree.Window();
    CPDFNodeCos* const pageNode = view.FindPageNode(0, false, false);
    const QString inOuter = "Pages/Resources/XObject/Outer/Resources/";

    EXPECT_EQ(PathOf(view.FindPageFontNode(pageNode, {}, Object(font), false)), "Pages/Resources/Font/B");
    // The search starts at the end of the chain: bare has no resources, outer lists the font as
    // /Own, and that wins over /B on the page.
    EXPECT_EQ(PathOf(view.FindPageFontNode(pageNode, ChainOf({outer, bare}), Object(font), false)),
              inOuter + "Font/Own");
    // The outer form has a /Font dictionary but not this font, so the search has to go on to the
    // page's resources.
    EXPECT_EQ(PathOf(view.FindPageFontNode(pageNode, ChainOf({outer}), Object(pageFont), false)),
              "Pages/Resources/Font/A");
    EXPECT_EQ(view.FindPageFontNode(pageNode, {}, Object(page), false), nullptr);
    // The image is listed only in the outer form. A chain that leaves that form out must not find
    // it.
    EXPECT_EQ(view.FindPageXObjectNode(pageNode, ChainOf({image}), false), nullptr);

    // G1 and G2 are direct dictionaries with equal contents, so a comparison by value would stop
    // at G1. Only identity leads to G2.
    const CosObj directState = EntryOf(EntryOf(EntryOf(Object(PdfBuilder::kPages), "Resources"), "ExtGState"), "G2");
    EXPECT_EQ(PathOf(view.FindPageExtGStateNode(pageNode, {}, directState, false)), "Pages/Resources/ExtGState/G2");
    // The finders called so far got false as their last argument, and with it they must leave the
    // selection alone.
    EXPECT_EQ(tree.Selection(), "");

    // The chain names bare as the image's direct parent, but bare lists nothing, so the node comes
    // from outer's /XObject.
    CPDFNodeCos* const imageNode = view.FindPageXObjectNode(pageNode, ChainOf({outer, bare, image}), false);
    // With true the node found is also selected and, as checked below, scrolled into view.
    view.FindStreamDictEntryNode(imageNode, "ColorSpace", true);
    EXPECT_EQ(tree.Selection(), inOuter + "XObject/Im/ColorSpace");
    EXPECT_TRUE(tree.Tree().viewport()->rect().intersects(tree.Tree().visualItemRect(tree.Tree().currentItem())));
    EXPECT_FALSE(IsModified());
}

TEST_F(TreeFinders, SharedResourcesAndCyclesLeadToNodesWithChildren)
{
    // Reserving the number first lets the dictionary and the forms refer to each other before the
    // dictionary is written.
    const int resources = pdf.Reserve();
    const int space = pdf.Add("[/CalGray << >>]");
    const int shares = AddForm("/Resources " + Ref(resources));
    const int loop = pdf.Reserve();
    pdf.SetStream(
        loop, kForm + "/Resources << /XObject << /Me " + Ref(loop) + " >> /ColorSpace << /C " + Ref(space) + " >> >>",
        "");
    pdf.Set(resources, "<< /XObject << /Shares " + Ref(shares) + " /Loop " + Ref(loop) + " >> >>");
    pdf.AddPage("", "/Resources " + Ref(resources));
    CPDFVKView& view = Open().Window();
    CPDFNodeCos* const page = view.FindPageNode(0, false, false);

    // Shares uses the page's own resource dictionary and Loop lists itself, so the same object can
    // be reached by ever longer paths. The expected answer is the short one, Loop directly below
    // the page's resources.
    const std::vector chain = ChainOf({shares, shares, loop, loop});
    EXPECT_EQ(PathOf(view.FindPageXObjectNode(page, chain, false)), kPage + "Resources/XObject/Loop");
    // The colour space lies below the Loop node, so this works only if the finder arrives at a
    // Loop node that has children, not at a repeat deeper down.
    EXPECT_EQ(PathOf(view.FindPageColorSpaceNode(page, chain, Object(space), false)),
              kPage + "Resources/XObject/Loop/Resources/ColorSpace/C");
}

TEST_F(TreeFinders, AnnotationsAreEnteredThroughTheirAppearances)
{
    const int shading = pdf.Add("<< /ShadingType 2 >>");
    const int inPattern = pdf.Add("<< /ShadingType 3 >>");
    const int pattern = pdf.Add("<< /PatternType 2 /Shading " + Ref(inPattern) + " >>");
    const int inlineImage = pdf.Add("<< /Width 1 >>");
    const int off = AddForm();
    const int on = AddForm("/Resources << /Shading << /S " + Ref(shading) + " >> >>");
    // The form off serves both as the /D appearance and as the /Off state of /N. The path expected
    // for it below is the one under /N.
    const int annot = pdf.Add("<< /Subtype /Widget /Rect [0 0 9 9] /AP << /D " + Ref(off) + " /N << /Off " + Ref(off)
                              + " /On " + Ref(on) + " >> >> >>");
    // The leading null puts the annotation at index 1, so a finder that counted only real
    // annotations would give the wrong path.
    pdf.AddPage("", "/Annots [null " + Ref(annot) + "] /Resources << /Pattern << /P " + Ref(pattern) + " >> >>");
    CPDFVKView& view = Open().Window();
    CPDFNodeCos* const node = view.FindAnnotNode(view.FindPageNode(0, false, false), {Object(annot)}, false);
    const QString states = kPage + "Annots/[1]/AP/N/";

    EXPECT_EQ(PathOf(view.FindAnnotXObjectNode(node, ChainOf({annot, off}), false)), states + "Off");
    // The last object is in no resource dictionary, so the result stays at the form before it, On.
    EXPECT_EQ(PathOf(view.FindAnnotXObjectNode(node, ChainOf({annot, on, inlineImage}), false)), states + "On");
    EXPECT_EQ(PathOf(view.FindAnnotShadingNode(node, ChainOf({annot, on, shading}), {}, false)),
              states + "On/Resources/Shading/S");
    // The off form has no resources, so the pattern is found in those of the page, and the path
    // then goes on to the pattern's own /Shading.
    EXPECT_EQ(PathOf(view.FindAnnotShadingNode(node, ChainOf({annot, off, inPattern}), Object(pattern), false)),
              kPage + "Resources/Pattern/P/Shading");
    // Without the pattern there is no way to this shading, as no /Shading resource lists it.
    EXPECT_EQ(view.FindAnnotShadingNode(node, ChainOf({annot, off, inPattern}), {}, false), nullptr);
    // The chain ends at the annotation and names no appearance, so nothing is found although the
    // page's resources list the pattern.
    EXPECT_EQ(view.FindAnnotPatternNode(node, ChainOf({annot}), Object(pattern), false), nullptr);
}

TEST_F(TreeFinders, CatchUpWithWhatWasAddedSinceTheNodesWereBuilt)
{
    pdf.AddPage();
    const TreeDriver tree = Open();
    // This pointer is used until the end of the test, so updates below the page must keep the page
    // node itself alive.
    CPDFNodeCos* const page = tree.Window().FindPageNode(0, false, false);
    EXPECT_EQ(PathOf(tree.Window().FindPageContentsNode(page, true)), kPage + "Contents");

    // The first round adds an annotation to a page that had none, the second extends an array
    // whose node has already been found. Both must show up without a rebuild.
    for (const char* const index : {"[0]", "[1]"}) {
        const OwnedPage hostPage(PDModel::AcquirePage(doc, 0));
        const Annot added = PDModel::AddAnnot(hostPage.get(), AtomOf("Text"), {0, kFixedOne, kFixedOne, 0});
        EXPECT_EQ(PathOf(tree.Window().FindAnnotNode(page, added, false)), kPage + "Annots/" + index);
    }
    // The change comes from adding annotations. The first test shows that finding alone leaves the
    // document unmodified.
    EXPECT_TRUE(IsModified());
}

} // namespace
