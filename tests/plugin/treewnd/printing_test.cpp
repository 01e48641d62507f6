#include "tree_test.h"

#include <QFile>
#include <QTreeWidget>

namespace {

class TreePrinting : public TreeTest {
protected:
    static constexpr int kElements = 200;
    static constexpr int kDepth = 60;

    TreeDriver OpenLongTree()
    {
        QByteArray elements;
        for (int index = 0; index < kElements; ++index)
            elements += "(row" + QByteArray::number(index) + ".)";
        TreeDriver tree =
            OpenWith("/Closed [(hidden)] /Deep " + QByteArray(kDepth, '[') + "(bottom)" + QByteArray(kDepth, ']')
                     + " /List [" + elements + "] /" + QByteArray(120, 'W') + " (end)");
        tree.Expand("List");
        return tree;
    }

    QString Print(const TreeDriver& tree, CPDFNodeCos& node, const QString& command)
    {
        QFile::remove(Printed());
        dialogs.ExpectPrint(Printed());
        tree.RunCommand(node, {command});
        return PdfToText(Printed());
    }

    QString Printed() const { return bench.TempPath("printed.pdf"); }
    QByteArray PrintedInfo() const { return RunTool("pdfinfo", {Printed()}).output; }
};

TEST_F(TreePrinting, FullTreeHasEveryExpandedRowOnce)
{
    const TreeDriver tree = OpenLongTree();
    tree.Node("Deep" + QString("/[0]").repeated(kDepth));
    const QString text = Print(tree, tree.Node(""), "Print Full Tree...");

    for (int index = 0; index < kElements; ++index)
        EXPECT_EQ(text.count(QString("row%1.").arg(index)), 1) << index;
    EXPECT_EQ(text.count("bottom"), 1);
    EXPECT_TRUE(text.contains("WWW") && text.contains("end"));
    EXPECT_FALSE(text.contains("hidden") || text.contains("PLACEHOLDER"));

    const qsizetype pages = text.count(u'\f');
    EXPECT_GT(pages, 2);
    EXPECT_EQ(text.count("COS Tree for test.pdf"), pages);
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(text.count(QString("Page %1 of %2").arg(page).arg(pages)), 1) << page;
    EXPECT_TRUE(PrintedInfo().contains("test_COSTree\n"));
}

TEST_F(TreePrinting, ViewHasTheVisibleRowsOnOnePage)
{
    const TreeDriver tree = OpenLongTree();
    // The larger window shows more rows than a page holds at their true size.
    for (const int height : {400, 2500}) {
        tree.Window().resize(500, height);
        const QString text = Print(tree, tree.Node("List/[150]"), "Print Tree View...");

        for (int index = 0; index < kElements; ++index) {
            const QRect row = tree.Tree().visualItemRect(tree.Node("List").GetChildAt(index)->GetTreeItem());
            EXPECT_EQ(text.count(QString("row%1.").arg(index)), row.intersects(tree.Tree().viewport()->rect()) ? 1 : 0)
                << index;
        }
        EXPECT_EQ(text.count(u'\f'), 1);
        EXPECT_TRUE(text.contains("COS Tree for test.pdf") && !text.contains("Page 1"));
        EXPECT_TRUE(PrintedInfo().contains("test_COSTree.pdf\n"));
    }
}

} // namespace
