/*
 * Prints the tree to PDF through its two print commands and checks the result with command-line
 * PDF tools. OpenLongTree builds a document with many rows and a deep chain, and Print runs a
 * command that leaves its file at Printed(). PrintedLayout, PrintedImageCount and PrintedInfo read
 * that file, so a test must print before it asks them. The last test chooses file names itself, to
 * follow what the print dialog carries from one print to the next.
 */
#include "tree_test.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QXmlStreamReader>

namespace {

class TreePrinting : public TreeTest {
protected:
    static constexpr int kElements = 200;
    static constexpr int kDepth = 60;

    TreeDriver OpenLongTree()
    {
        QByteArray elements;
        // The point ends the number, so that a search for "row1." does not also count row12 or
        // row150.
        for (int index = 0; index < kElements; ++index)
            elements += "(row" + QByteArray::number(index) + ".)";
        // Closed is not expanded, so its text must stay out of the print. Deep holds 60 nested
        // arrays around one string, and the key of 120 letters makes a very wide row.
        TreeDriver tree =
            OpenWith("/Closed [(hidden)] /Deep " + QByteArray(kDepth, '[') + "(bottom)" + QByteArray(kDepth, ']')
                     + " /List [" + elements + "] /" + QByteArray(120, 'W') + " (end)");
        tree.Expand("List");
        return tree;
    }

    QString Print(const TreeDriver& tree, CPDFNodeCos& node, const QString& command)
    {
        // Removes the last print first, so that a command that prints nothing cannot pass with the
        // old file.
        QFile::remove(Printed());
        dialogs.ExpectPrint(Printed());
        tree.RunCommand(node, {command});
        return PdfToText(Printed());
    }

    QString Printed() const { return bench.TempPath("printed.pdf"); }

    struct Line {
        double left;
        QString text;
    };
    struct Layout {
        double pageWidth = 0;
        std::vector<Line> lines;
    };

    /// The lines of text on the printed pages, with where each begins.
    Layout PrintedLayout() const
    {
        Layout layout;
        QXmlStreamReader reader(RunTool("pdftotext", {"-bbox-layout", Printed(), "-"}).output);
        // readNextStartElement also answers false at a closing tag. Only atEnd tells that the
        // document is over, and the check below skips the closing tags.
        while (reader.readNextStartElement() || !reader.atEnd()) {
            if (!reader.isStartElement())
                continue;
            if (reader.name() == u"page")
                layout.pageWidth = reader.attributes().value("width").toDouble();
            else if (reader.name() == u"line")
                layout.lines.push_back({reader.attributes().value("xMin").toDouble(), {}});
            else if (reader.name() == u"word" && !layout.lines.empty())
                layout.lines.back().text += (layout.lines.back().text.isEmpty() ? "" : " ") + reader.readElementText();
        }
        return layout;
    }

    /// Those that no collapsed row hides.
    static int CountExpandedRows(QTreeWidget& tree)
    {
        // Looks at the ancestors only, since a row that is itself collapsed still shows.
        const auto isShown = [](const QTreeWidgetItem& item) {
            for (const QTreeWidgetItem* parent = item.parent(); parent != nullptr; parent = parent->parent()) {
                if (!parent->isExpanded())
                    return false;
            }
            return true;
        };
        int rows = 0;
        for (QTreeWidgetItemIterator item(&tree); *item != nullptr; ++item)
            rows += isShown(**item) ? 1 : 0;
        return rows;
    }

    /// Images drawn, masks left out.
    qsizetype PrintedImageCount() const
    {
        const QList<QByteArray> list = RunTool("pdfimages", {"-list", Printed()}).output.split('\n');
        // The third column holds the kind. The heading, the rule under it and the masks have
        // something else there, and the empty last line has too few columns.
        return std::ranges::count_if(list, [](const QByteArray& line) {
            const QList<QByteArray> columns = line.simplified().split(' ');
            return columns.size() > 2 && columns[2] == "image";
        });
    }
    QByteArray PrintedInfo() const { return RunTool("pdfinfo", {Printed()}).output; }
};

TEST_F(TreePrinting, FullTreeHasEveryExpandedRowOnce)
{
    const TreeDriver tree = OpenLongTree();
    // The node itself is not used; the lookup walks down all 60 levels, and the print must then
    // reach "bottom".
    tree.Node("Deep" + QString("/[0]").repeated(kDepth));
    const QString text = Print(tree, tree.Node(""), "Print Full Tree...");

    for (int index = 0; index < kElements; ++index)
        EXPECT_EQ(text.count(QString("row%1.").arg(index)), 1) << index;
    EXPECT_EQ(text.count("bottom"), 1);
    EXPECT_TRUE(text.contains("WWW") && text.contains("end"));
    EXPECT_FALSE(text.contains("hidden") || text.contains("PLACEHOLDER"));

    // pdftotext ends each page with a form feed, so counting them counts the pages.
    const qsizetype pages = text.count(u'\f');
    EXPECT_GT(pages, 2);
    EXPECT_EQ(text.count("COS Tree for test.pdf"), pages);
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(text.count(QString("Page %1 of %2").arg(page).arg(pages)), 1) << page;
    // The line break belongs to the check: the title of a view print goes on with ".pdf" and would
    // not match.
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
            // What should be printed comes from the widget's own geometry. A row that is cut by
            // the viewport's edge counts as visible.
            const QRect row = tree.Tree().visualItemRect(tree.Node("List").GetChildAt(index)->GetTreeItem());
            EXPECT_EQ(text.count(QString("row%1.").arg(index)), row.intersects(tree.Tree().viewport()->rect()) ? 1 : 0)
                << index;
        }
        EXPECT_EQ(text.count(u'\f'), 1);
        EXPECT_TRUE(text.contains("COS Tree for test.pdf") && !text.contains("Page 1"));
        EXPECT_TRUE(PrintedInfo().contains("test_COSTree.pdf\n"));
    }
}

TEST_F(TreePrinting, EachRowHasItsIconAndIsIndentedByItsLevelUpToTheMiddle)
{
    const TreeDriver tree = OpenLongTree();
    tree.Node("Deep" + QString("/[0]").repeated(kDepth));
    Print(tree, tree.Node(""), "Print Full Tree...");
    EXPECT_EQ(PrintedImageCount(), CountExpandedRows(tree.Tree()));

    // Deep is at level 1, and the rows of its chain follow it.
    const Layout layout = PrintedLayout();
    const auto deep =
        std::ranges::find_if(layout.lines, [](const Line& line) { return line.text.startsWith("Deep = "); });
    ASSERT_NE(deep, layout.lines.end());
    std::vector<Line> chain;
    // Deep itself is the outermost of the 60 arrays. The other 59 print as "[0] = (Array)" and the
    // innermost element as "bottom", which makes 60 lines.
    std::copy_if(deep, layout.lines.end(), std::back_inserter(chain),
                 [](const Line& line) { return line.text.contains("[0] = (Array)") || line.text.contains("bottom"); });
    ASSERT_EQ(chain.size(), kDepth);
    // The first row of the chain is one level below Deep, so this is the width of one level.
    const double indentation = chain[0].left - deep->left;
    EXPECT_GT(indentation, 5);

    // Past the deepest indentation, a row tells its level; the levels that the user sees count from 1.
    int deepestIndented = 1;
    for (int index = 0; index < kDepth; ++index) {
        const Line& row = chain[index];
        const int level = index + 2;
        SCOPED_TRACE(row.text.toStdString());
        if (row.text.startsWith("(level ")) {
            EXPECT_TRUE(row.text.startsWith(QString("(level %1) ").arg(level + 1)));
        } else {
            // Rows without the prefix must come first and go down one level at a time. One that
            // follows a prefixed row fails here.
            EXPECT_EQ(deepestIndented, level - 1);
            deepestIndented = level;
        }
        // At level 3 a row stands two steps right of Deep. Once the prefix appears,
        // deepestIndented stays, and so does the expected position.
        EXPECT_NEAR(row.left, deep->left + (deepestIndented - 1) * indentation, 0.5);
    }
    EXPECT_TRUE(chain.back().text.startsWith(QString("(level %1) ").arg(kDepth + 2)));
    EXPECT_NEAR(chain.back().left, layout.pageWidth / 2, 2 * indentation);
}

// Each print has a file name of its own, which the next print does not take over.
TEST_F(TreePrinting, EachPrintStartsWithTheLastChoiceAndOffersItsOwnNameInTheLastFolder)
{
    const TreeDriver tree = OpenLongTree();
    const QDir firstFolder(bench.TempPath("first"));
    const QDir secondFolder(bench.TempPath("second"));
    ASSERT_TRUE(firstFolder.mkpath(".") && secondFolder.mkpath("."));
    // An empty `offered` marks the first print, which sets paper and orientation. Later prints
    // only check that the dialog remembers.
    const auto print = [&](const QString& command, const QString& offered, const QString& chosen) {
        dialogs.Expect<QPrintDialog>([&](QPrintDialog& dialog) {
            if (offered.isEmpty()) {
                dialogs.Expect([](QDialog& properties) {
                    Choose(properties, "pageSizeCombo", "Letter / ANSI A");
                    Press(properties, "landscape");
                    PressOk(properties);
                });
                Press(dialog, "properties");
            } else {
                EXPECT_EQ(Find<QComboBox>(dialog, "printers").currentText(), "Print to File (PDF)");
                EXPECT_EQ(TextOf(dialog, "filename"), offered);
            }
            SetText(dialog, "filename", chosen);
            PressOk(dialog);
        });
        tree.RunCommand(tree.Node(""), {command});
        EXPECT_TRUE(QFile::exists(chosen)) << chosen.toStdString();
    };

    print("Print Tree View...", {}, firstFolder.filePath("first.pdf"));
    // The folder comes from the print before and the name from the command: after first/first.pdf,
    // this one is offered first/test_COSTree.pdf.
    print("Print Full Tree...", firstFolder.filePath("test_COSTree.pdf"), secondFolder.filePath("second.pdf"));
    const QString last = secondFolder.filePath("test_COSTree.pdf");
    print("Print Tree View...", last, last);

    const QByteArray info = RunTool("pdfinfo", {last}).output;
    EXPECT_TRUE(info.contains("test_COSTree.pdf\n")) << info.toStdString();
    // Letter is 612 x 792 points. The swapped sides show that the first print's landscape still
    // holds in the third.
    EXPECT_TRUE(info.contains("792 x 612 pts (letter)")) << info.toStdString();
}

} // namespace
