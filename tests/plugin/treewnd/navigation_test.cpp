#include "plugin/inspector/spanner_tool.h"
#include "tree_test.h"

#include <QToolButton>

namespace {

class TreeNavigation : public TreeTest {
protected:
    /// Three pages, the last with these entries.
    TreeDriver OpenPages(const QByteArray& lastPage = {})
    {
        pdf.AddPage();
        pdf.AddPage();
        pdf.AddPage("", lastPage);
        return Open();
    }

    int ShownPage() { return AcroView::PageIndex(bench.PageView()); }

    /// The part of the page window that differs from how it looked before.
    QRect ChangedSince(const QImage& before)
    {
        // Both pictures must have the same size, so the window may not be resized between the two
        // grabs.
        const QImage now = bench.PageWindow().grab().toImage();
        // Starts as a null rectangle, which a union ignores. The result is the bounding box of the
        // changed pixels, and it stays empty if none changed.
        QRect changed;
        for (int y = 0; y < now.height(); ++y) {
            for (int x = 0; x < now.width(); ++x) {
                if (now.pixel(x, y) != before.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
            }
        }
        return changed;
    }
};

TEST_F(TreeNavigation, TreeAndPageMoveEachOther)
{
    const TreeDriver tree = OpenPages();
    tree.Select("Pages/Kids/[1]");
    EXPECT_EQ(ShownPage(), 1);

    // Switches snapping off, so the selection below no longer turns the page.
    tree.RunCommand("", {"Snap to Selected"});
    tree.Select("Pages/Kids/[2]");
    EXPECT_EQ(ShownPage(), 1);
    // The explicit command works with snapping off. It runs on the node given here while [2] stays
    // selected.
    tree.RunCommand("Pages/Kids/[0]", {"Navigation", "Tree -> Doc"});
    EXPECT_EQ(ShownPage(), 0);
    // Switching snapping on again goes to the selected node at once, hence page 2 without a new
    // selection.
    tree.RunCommand("", {"Snap to Selected"});
    EXPECT_EQ(ShownPage(), 2);

    // Turning the page does not move the tree by itself here. The command below does, and it also
    // expands the node.
    AcroView::GoToPage(bench.PageView(), 1);
    tree.RunCommand("", {"Navigation", "Doc -> Tree"});
    EXPECT_EQ(tree.Selection(), "Pages/Kids/[1]");
    EXPECT_TRUE(tree.Node("Pages/Kids/[1]").IsExpanded());

    Press(tree.Window(), "IDC_REFRESH_VIEW");
    EXPECT_FALSE(IsModified());
}

TEST_F(TreeNavigation, WindowActsOnItsOwnDocument)
{
    const TreeDriver tree = OpenPages("/Annots [<< /Subtype /Link /Rect [100 100 300 300] >>]");
    // The second document has the same pages, so only the document and page shown tell whether a
    // command acted on the right one.
    const DocRef other = bench.OpenBytes(pdf.Build(), "other.pdf");
    const auto front = [] { return AcroView::DocOf(AcroView::ActiveDoc()); };
    tree.Select("Pages/Kids/[2]");
    EXPECT_EQ(front(), doc);
    EXPECT_EQ(ShownPage(), 2);

    // The other document is in front at its first page, while the tree's own document stays at
    // page 2.
    bench.Activate(other);
    EXPECT_EQ(ShownPage(), 0);
    tree.Select("");
    // A command that read the front document would select [0]. Arriving at [2] shows that the tree
    // asks its own document.
    tree.RunCommand("", {"Navigation", "Doc -> Tree"});
    EXPECT_EQ(tree.Selection(), "Pages/Kids/[2]");

    bench.Activate(other);
    Press(tree.Window(), "IDC_REFRESH_VIEW");
    EXPECT_EQ(front(), doc);

    // Switches highlighting off, so that the picture taken next shows the annotation without its
    // outline.
    tree.RunCommand("", {"Highlight Selected"});
    tree.Select("Pages/Kids/[2]/Annots/[0]");
    const QImage plain = bench.PageWindow().grab().toImage();
    bench.Activate(other);
    // Switching it on must first bring the tree's document back to the front, or the outline would
    // go to the wrong page window.
    tree.RunCommand("", {"Highlight Selected"});
    EXPECT_EQ(front(), doc);
    EXPECT_EQ(ShownPage(), 2);
    EXPECT_FALSE(ChangedSince(plain).isEmpty());
}

TEST_F(TreeNavigation, UprightAnnotationOfATurnedPageIsOutlinedWhereItIsShown)
{
    // Flag value 16 is NoRotate in the PDF format: the annotation stays upright while the page is
    // turned, so its place on screen is not simply its turned /Rect. The zero border keeps the
    // link from drawing a frame of its own.
    const int annot = pdf.Add("<< /Subtype /Link /Border [0 0 0] /F 16 /Rect [500 680 560 700] >>");
    const TreeDriver tree = OpenPages("/Rotate 90 /Annots [" + Ref(annot) + "]");
    bench.SetZoom(2);
    tree.RunCommand("", {"Highlight Selected"});
    tree.Select("Pages/Kids/[2]/Annots/[0]");
    ASSERT_EQ(ShownPage(), 2);
    const QImage plain = bench.PageWindow().grab().toImage();

    tree.RunCommand("", {"Highlight Selected"});
    const DeviceRect shown = AcroView::AnnotDeviceRect(bench.PageView(), {Object(annot)});
    const DeviceRect aperture = AcroView::Aperture(bench.PageView());
    // The annotation's rectangle and the aperture share device coordinates. Subtracting the
    // aperture's corner gives a position in the grabbed window picture.
    const QRect inWindow(shown.left - aperture.left, shown.top - aperture.top, shown.right - shown.left,
                         shown.bottom - shown.top);
    const QRect outline = ChangedSince(plain);
    // The outline must enclose the annotation and reach at most 12 pixels beyond it on each side.
    EXPECT_TRUE(outline.contains(inWindow));
    EXPECT_TRUE(inWindow.adjusted(-12, -12, 12, 12).contains(outline));

    // The third use switches the outline off again, and the page must then match the first picture
    // pixel for pixel.
    tree.RunCommand("", {"Highlight Selected"});
    EXPECT_TRUE(ChangedSince(plain).isEmpty());
}

TEST_F(TreeNavigation, AnnotationWithoutAPageSaysSo)
{
    // The annotation hangs from an entry outside the pages, and no /Annots array lists it.
    // Selecting it makes the tree look for its page, which raises the message, but the selection
    // still stands.
    const TreeDriver tree = OpenWith("/Lost << /Type /Annot /Rect [0 0 9 9] >>");
    dialogs.ExpectMessage("Annotation is not connected to a page.");
    tree.Select("Lost");
    EXPECT_EQ(tree.Selection(), "Lost");
}

// The page view says what is wrong with the page; the tree goes to its node all the same.
TEST_F(TreeNavigation, DocToTreeFindsAPageThatCannotBeShown)
{
    // One damaged document: how to build it and which node Doc -> Tree should select.
    struct Damage {
        const char* name;
        std::function<void(PdfBuilder&)> build;
        QString node; ///< Empty when the tree has none.
    };
    const Damage damages[] = {
        {"empty box",
         [](PdfBuilder& pdf) {
             pdf.AddPage("", "/MediaBox [0 0 0 0]");
             pdf.AddPage();
         },
         "Pages/Kids/[0]"},
        {"parent loop",
         [](PdfBuilder& pdf) {
             const int page = pdf.AddPage();
             // The page tree root names itself as its /Parent, so a walk upwards from the page
             // must notice the loop to come to an end.
             pdf.Set(PdfBuilder::kPages,
                     "<< /Type /Pages /Count 1 /Kids [" + Ref(page) + "] /Parent " + Ref(PdfBuilder::kPages) + " >>");
         },
         "Pages/Kids/[0]"},
        {"lost page",
         [](PdfBuilder& pdf) {
             const int last = pdf.Reserve();
             // This node's only kid is the node itself. The page object added below is in no /Kids
             // array, so the tree has no path to it.
             pdf.Set(last, "<< /Type /Pages /Count 1 /Parent 2 0 R /Kids [" + Ref(last) + "] >>");
             pdf.Set(PdfBuilder::kPages, "<< /Type /Pages /Count 1 /Kids [" + Ref(last) + "] >>");
             pdf.Add("<< /Type /Page /MediaBox [0 0 9 9] >>");
         },
         ""},
    };
    for (const Damage& damage : damages) {
        // Starts each case from an empty builder, as the cases share the fixture's one.
        pdf = {};
        damage.build(pdf);
        const TreeDriver tree = Open(QString(damage.name) + ".pdf");
        // Puts the selection on the root, so that a page node can only be selected by the command,
        // and a failed search is expected to leave it there.
        tree.Select("");
        if (damage.node.isEmpty())
            dialogs.ExpectMessage("Cannot Find Page Object: the document's page tree does not lead to this page");
        tree.RunCommand("", {"Navigation", "Doc -> Tree"});
        EXPECT_EQ(tree.Selection(), damage.node) << damage.name;
        EXPECT_TRUE(dialogs.TakeComplaints().isEmpty()) << damage.name;
        bench.Close(doc);
    }
}

TEST_F(TreeNavigation, DocToTreeSaysSoWhenThePageLiesDeeperThanTheTreeShows)
{
    // Each level of the page tree takes two tree levels, /Kids and the index in it. With the
    // 10,000 levels the message names, 5,001 nested levels need 10,002 and so pass the limit.
    pdf.AddNestedPage(CPDFNodeCos::kMaxDepth / 2 + 1, {});
    const TreeDriver tree = Open();
    tree.Select("");
    dialogs.ExpectMessage("Cannot Find Page Object: it lies deeper than the tree window shows, which is 10,000 levels "
                          "below the Document Catalog.");
    tree.RunCommand("", {"Navigation", "Doc -> Tree"});
    EXPECT_EQ(tree.Selection(), "");
}

TEST_F(TreeNavigation, AnAnnotationOfAPageThatCannotBeShownIsSelected)
{
    pdf.AddPage("", "/MediaBox [0 0 0 0] /Annots [<< /Subtype /Square /Rect [0 0 9 9] >>]");
    pdf.AddPage();
    const TreeDriver tree = Open();
    // Moves away from the first page, so that page 0 at the end can only come from the selection.
    AcroView::GoToPage(bench.PageView(), 1);
    tree.Select("Pages/Kids/[0]/Annots/[0]");
    EXPECT_EQ(tree.Selection(), "Pages/Kids/[0]/Annots/[0]");
    EXPECT_EQ(ShownPage(), 0);
}

TEST_F(TreeNavigation, SpannerButtonSwitchesAndMirrorsTheTool)
{
    const TreeDriver tree = OpenPages();
    // Kept as a reference, so its checked state can be read after the tool is switched elsewhere.
    const auto& button = Find<QToolButton>(tree.Window(), "IDC_SPANNER_TOOL");
    Press(tree.Window(), "IDC_SPANNER_TOOL");
    EXPECT_TRUE(IsObjSelToolActive());
    // The menu command switches off the tool that the button switched on, and the button has to
    // follow although it was not pressed.
    tree.RunCommand("", {"Spanner Tool"});
    EXPECT_FALSE(IsObjSelToolActive());
    EXPECT_FALSE(button.isChecked());
}

} // namespace
