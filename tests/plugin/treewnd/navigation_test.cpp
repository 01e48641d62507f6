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
        const QImage now = bench.PageWindow().grab().toImage();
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

    tree.RunCommand("", {"Snap to Selected"});
    tree.Select("Pages/Kids/[2]");
    EXPECT_EQ(ShownPage(), 1);
    tree.RunCommand("Pages/Kids/[0]", {"Navigation", "Tree -> Doc"});
    EXPECT_EQ(ShownPage(), 0);
    tree.RunCommand("", {"Snap to Selected"});
    EXPECT_EQ(ShownPage(), 2);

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
    const DocRef other = bench.OpenBytes(pdf.Build(), "other.pdf");
    const auto front = [] { return AcroView::DocOf(AcroView::ActiveDoc()); };
    tree.Select("Pages/Kids/[2]");
    EXPECT_EQ(front(), doc);
    EXPECT_EQ(ShownPage(), 2);

    bench.Activate(other);
    EXPECT_EQ(ShownPage(), 0);
    tree.Select("");
    tree.RunCommand("", {"Navigation", "Doc -> Tree"});
    EXPECT_EQ(tree.Selection(), "Pages/Kids/[2]");

    bench.Activate(other);
    Press(tree.Window(), "IDC_REFRESH_VIEW");
    EXPECT_EQ(front(), doc);

    tree.RunCommand("", {"Highlight Selected"});
    tree.Select("Pages/Kids/[2]/Annots/[0]");
    const QImage plain = bench.PageWindow().grab().toImage();
    bench.Activate(other);
    tree.RunCommand("", {"Highlight Selected"});
    EXPECT_EQ(front(), doc);
    EXPECT_EQ(ShownPage(), 2);
    EXPECT_FALSE(ChangedSince(plain).isEmpty());
}

TEST_F(TreeNavigation, UprightAnnotationOfATurnedPageIsOutlinedWhereItIsShown)
{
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
    const QRect inWindow(shown.left - aperture.left, shown.top - aperture.top, shown.right - shown.left,
                         shown.bottom - shown.top);
    const QRect outline = ChangedSince(plain);
    EXPECT_TRUE(outline.contains(inWindow));
    EXPECT_TRUE(inWindow.adjusted(-12, -12, 12, 12).contains(outline));

    tree.RunCommand("", {"Highlight Selected"});
    EXPECT_TRUE(ChangedSince(plain).isEmpty());
}

TEST_F(TreeNavigation, AnnotationWithoutAPageSaysSo)
{
    const TreeDriver tree = OpenWith("/Lost << /Type /Annot /Rect [0 0 9 9] >>");
    dialogs.ExpectMessage("Annotation is not connected to a page.");
    tree.Select("Lost");
    EXPECT_EQ(tree.Selection(), "Lost");
}

TEST_F(TreeNavigation, SpannerButtonSwitchesAndMirrorsTheTool)
{
    const TreeDriver tree = OpenPages();
    const auto& button = Find<QToolButton>(tree.Window(), "IDC_SPANNER_TOOL");
    Press(tree.Window(), "IDC_SPANNER_TOOL");
    EXPECT_TRUE(IsObjSelToolActive());
    tree.RunCommand("", {"Spanner Tool"});
    EXPECT_FALSE(IsObjSelToolActive());
    EXPECT_FALSE(button.isChecked());
}

} // namespace
