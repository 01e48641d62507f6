/*
 * Drives the tree window through the test bench and checks what a user would meet: rows, pane
 * text, captions, menus, scrolling, and windows whose document changes or closes under them. A
 * test fills `pdf`, opens it and acts through the returned driver; opening puts the new document
 * in `doc`, so a handle to an earlier one has to be saved first. Dialogs and menus are announced
 * before the action that raises them, because they run inside it. Some results arrive only once
 * queued events are processed, hence the calls to processEvents between acting and checking.
 */
#include "plugin/shell/application.h"
#include "plugin/treewnd/controls/split_ctrl.h"
#include "tree_test.h"

#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

using testing::ElementsAre;

namespace {

class TreeWindow : public TreeTest {
protected:
    void RunMainCommand() { bench.MenuItem("MRVN:PDFVellumKit").trigger(); }
};

/// Counts the times that a widget is shown or hidden.
class VisibilityChanges : public QObject {
public:
    explicit VisibilityChanges(QWidget& widget) { widget.installEventFilter(this); }

    // Hands over the count and starts again from zero, so each call covers the time since the last
    // one.
    int Take() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // The condition adds 1 or 0. Returning false afterwards lets the event go on to the
        // widget.
        m_count += event->type() == QEvent::Show || event->type() == QEvent::Hide;
        return false;
    }

private:
    int m_count = 0;
};

TEST_F(TreeWindow, EachDocumentHasOneWindowThatTheMainCommandToggles)
{
    pdf.AddPage();
    // A QPointer turns null when its window is destroyed, which tells a hidden window from a
    // destroyed one below.
    const QPointer first = &Open("first.pdf").Window();
    const DocRef firstDoc = doc;
    const QPointer second = &Open("second.pdf").Window();
    EXPECT_EQ(second->windowTitle(), "PDF VellumKit - second.pdf");
    EXPECT_FALSE(second->isModal());

    RunMainCommand();
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(first->isVisible());
    RunMainCommand();
    EXPECT_TRUE(second->isVisible());
    // Closing the window only hides it: the next command has to bring back the same one.
    second->close();
    RunMainCommand();
    EXPECT_TRUE(second->isVisible());

    bench.Close(firstDoc);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(theApp.FindDocEntry(firstDoc), nullptr);
    EXPECT_EQ(theApp.FindDocEntry(doc)->m_pView.get(), second);
}

TEST_F(TreeWindow, TheCaptionTakesTheNameThatSaveAsGives)
{
    pdf.AddPage();
    // The second document shows that only the caption of the saved one changes.
    const CPDFVKView& other = Open("other.pdf").Window();
    const CPDFVKView& window = Open("old.pdf").Window();
    ASSERT_TRUE(bench.SaveAs(doc, bench.TempPath("new.pdf")));
    EXPECT_EQ(window.windowTitle(), "PDF VellumKit - new.pdf");
    EXPECT_EQ(other.windowTitle(), "PDF VellumKit - other.pdf");
}
TEST_F(TreeWindow, RepairedDocumentGetsNone)
{
    pdf.AddPage();
    // Dialogs raised while the broken file opens are let pass. The handler is taken away again
    // before the command, whose two messages are expected by name.
    dialogs.onUnexpected = [](QWidget&) {};
    doc = bench.OpenBytes(pdf.Build().replace("startxref", "startxxxx"));
    dialogs.onUnexpected = nullptr;

    dialogs.ExpectMessage("This Document has been Repaired");
    dialogs.ExpectMessage("Could Not Complete Command.");
    RunMainCommand();
    EXPECT_EQ(theApp.FindDocEntry(doc), nullptr);
}

TEST_F(TreeWindow, BuildsNodesOnDemandAndShowsTheSelectedOne)
{
    const int stream = pdf.AddStream("", "some data");
    const TreeDriver tree = OpenWith("/List [1 (two)] /Data " + Ref(stream));
    EXPECT_THAT(tree.PaneText().toStdString(), testing::StartsWith("Type: Document Catalog"));
    // Has to come before ChildRows, which needs the children built.
    EXPECT_FALSE(tree.Node("List").AreChildrenBuilt());
    EXPECT_THAT(tree.ChildRows("List"), ElementsAre("[0] = (Integer) 1", "[1] = (String) two"));

    tree.Select("List/[0]");
    EXPECT_EQ(tree.PaneText(), "Cos Type: Integer\n\nValue = 1");
    tree.Select("Data");
    EXPECT_TRUE(tree.PaneText().contains("some data"));
    tree.Expand("Data");
    EXPECT_TRUE(tree.Node("Data/Attributes").IsExpanded());
    EXPECT_FALSE(IsModified());
}

TEST_F(TreeWindow, ShowsNamesLongerThanMuPdfKeepsWhole)
{
    // #20 in the file's key is the PDF escape for a space in a name, so the key has 4 + 140
    // characters.
    const QString key = "Key " + QString(140, u'k');
    const QString value(150, u'v');
    const TreeDriver tree = OpenWith("/Long << /Key#20" + QByteArray(140, 'k') + " /" + QByteArray(150, 'v') + " >>");
    // The row cuts the value short, as it does any.
    EXPECT_THAT(tree.ChildRows("Long"), ElementsAre(key + " = (Name) " + value.left(50) + "..."));
    tree.Select("Long/" + key);
    EXPECT_EQ(tree.PaneText(), "Cos Type: Name\n\nValue = " + value);
}

TEST_F(TreeWindow, WorksFromTheKeyboard)
{
    const TreeDriver tree = OpenWith("");
    ASSERT_EQ(tree.Window().focusWidget(), &tree.Tree());
    // Right opens the catalog and Down reaches its first entry, /Type. Return and Enter must then
    // neither move the selection nor close the window.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&tree.Tree(), key);
    EXPECT_EQ(tree.Selection(), "Type");
    EXPECT_TRUE(tree.Window().isVisible());

    dialogs.ExpectMenu({"Copy CosObj"});
    // The event carries an empty position, so the menu has to go by the selected node and not by
    // the point.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {}, {});
    QApplication::sendEvent(&tree.Tree(), &menuKey);
    QApplication::processEvents();
    EXPECT_EQ(theApp.m_clipKey, "Type");

    // Cleared so that the second check cannot pass on the result of the first.
    theApp.m_clipKey.clear();
    dialogs.ExpectMenu({"Copy CosObj"});
    QTest::keyClick(&tree.Tree(), Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(theApp.m_clipKey, "Type");
}

TEST_F(TreeWindow, DeepNodeIsScrolledIntoViewSideways)
{
    constexpr int kDepth = 60;
    const TreeDriver tree = OpenWith("/N " + QByteArray("[").repeated(kDepth) + "7" + QByteArray("]").repeated(kDepth));
    tree.Select("N" + QString("/[0]").repeated(kDepth));
    EXPECT_TRUE(tree.PaneText().endsWith("Value = 7"));
    // Only the row's top left corner has to be in view; behind 60 levels of indentation this takes
    // sideways scrolling.
    EXPECT_TRUE(
        tree.Tree().viewport()->rect().contains(tree.Tree().visualItemRect(tree.Tree().currentItem()).topLeft()));
}

// The column is as wide as the widest of the rows around those in view. Had the rows that count depended on whether
// the horizontal bar takes a row's height from the view, the bar would come and go for ever at the foot of a tree
// whose widest row lies a certain number of rows above the last one.
TEST_F(TreeWindow, HorizontalBarSettlesAtTheFootOfTheTree)
{
    constexpr int kFewestRowsBelow = 90;
    constexpr int kMostRowsBelow = 110;
    constexpr int kShortOfWidest = 8; ///< The view is narrower than the widest row, and wider than the others.
    constexpr QSize kStartSize(300, 400);
    constexpr int kRoundsToSettle = 3;
    constexpr int kRoundsWatched = 5;
    for (int rowsBelow = kFewestRowsBelow; rowsBelow <= kMostRowsBelow; ++rowsBelow) {
        SCOPED_TRACE(rowsBelow);
        // The first element makes the widest row, and the integers after it set how far it lies
        // from the end of the list.
        QByteArray entries = "(" + QByteArray(60, 'w') + ")";
        for (int entry = 1; entry <= rowsBelow; ++entry)
            entries += ' ' + QByteArray::number(entry);
        pdf = {};
        const TreeDriver tree = OpenWith("/L [" + entries + "]");
        QTreeWidget& view = tree.Tree();
        QWidget& window = tree.Window();
        window.resize(kStartSize);
        tree.Expand("L");
        view.scrollToTop();
        QApplication::processEvents();
        const int widest = view.columnWidth(0);
        ASSERT_GT(widest, view.viewport()->width());
        // Changes the window's width by what the viewport lacks. With a viewport of 280 and a
        // widest row of 500, the window grows by 212 and the viewport ends at 492.
        window.resize(window.width() + widest - kShortOfWidest - view.viewport()->width(), window.height());
        QApplication::processEvents();
        ASSERT_EQ(view.viewport()->width(), widest - kShortOfWidest);

        // Every way in which the view's height can cut a row, with the last row in view.
        QScrollBar& bar = *view.verticalScrollBar();
        VisibilityChanges changes(*view.horizontalScrollBar());
        const int rowHeight = view.visualItemRect(view.topLevelItem(0)).height();
        for (int cut = 0; cut < rowHeight; ++cut) {
            window.resize(window.width(), kStartSize.height() + cut);
            // The maximum is read afresh in each pass, since it can shift when the horizontal bar
            // takes or gives back height.
            for (int value = bar.maximum() - 2; value <= bar.maximum(); ++value) {
                bar.setValue(value);
                for (int round = 0; round < kRoundsToSettle; ++round)
                    QApplication::processEvents();
                // Drops the changes made while settling; a bar that keeps flipping still shows up
                // in the rounds watched next.
                changes.Take();
                for (int round = 0; round < kRoundsWatched; ++round)
                    QApplication::processEvents();
                ASSERT_EQ(changes.Take(), 0) << "scrolled to " << value << " of " << bar.maximum();
            }
        }
        bench.Close(doc);
    }
}

TEST_F(TreeWindow, StaleNodeIsReportedOnceAndItsParentRebuilt)
{
    const int holder = pdf.Add("<< /A [1] /B [2] /C [3] /Stays 4 >>");
    const TreeDriver tree = OpenWith("/T " + Ref(holder));
    // Three ways to touch a node whose entry is gone. The menu case also expects an exception,
    // since no menu opens for the driver to work on.
    const std::pair<const char*, std::function<void(CPDFNodeCos&)>> uses[] = {
        {"A", [&](CPDFNodeCos& node) { tree.Expand(node); }},
        {"B", [&](CPDFNodeCos& node) { tree.Select(node); }},
        {"C", [&](CPDFNodeCos& node) { EXPECT_THROW(tree.OpenMenu(node, [](QMenu&) {}), std::runtime_error); }},
    };
    for (const auto& [key, use] : uses) {
        SCOPED_TRACE(key);
        // The node has to be built before its entry is removed, or there would be nothing stale to
        // use. It is looked up in each pass, because rebuilding /T may replace its children.
        CPDFNodeCos& node = tree.Node(QString("T/") + key);
        Cos::DictRemove(Object(holder), AtomOf(key));
        dialogs.ExpectMessage("Node does not exist in Document");
        use(node);
        QApplication::processEvents();
        // The parent takes over the selection, and its new children no longer include the stale
        // one.
        EXPECT_EQ(tree.Selection(), "T");
        EXPECT_EQ(tree.Node("T").FindChild(key), nullptr);
    }
    EXPECT_THAT(tree.ChildRows("T"), ElementsAre("Stays = (Integer) 4"));
}

TEST_F(TreeWindow, ANodeThatGoesAsTheTreeOpensUpToItCannotBeClicked)
{
    const int holder = pdf.Add("<< /A [1] >>");
    const TreeDriver tree = OpenWith("/T " + Ref(holder));
    // Fetched while /A still exists. The reference has to outlast the collapse of /T, so it must
    // not be used once /T has been expanded again.
    CPDFNodeCos& element = tree.Node("T/A/[0]");
    tree.Tree().collapseItem(tree.Node("T").GetTreeItem());
    Cos::DictRemove(Object(holder), AtomOf("A"));

    // Expanding /T again drops /A and its element, before the click would land on it.
    EXPECT_THROW(tree.Select(element), std::runtime_error);
    EXPECT_EQ(tree.Node("T").FindChild("A"), nullptr);
}

TEST_F(TreeWindow, KeepsItsPlaceAndSplitButNeverOpensOffScreen)
{
    pdf.AddPage();
    const TreeDriver first = Open("first.pdf");
    const QRect place(40, 60, 400, 450);
    first.Window().setGeometry(place);
    QApplication::processEvents();
    auto& splitter = Find<CSplitCtrl>(first.Window());
    // Far beyond the window's height, so the splitter has to stop where the pane keeps its least
    // height.
    splitter.SetPos(10'000);
    EXPECT_GE(first.Pane().height(), CSplitCtrl::kMinPaneHeight);
    splitter.SetPos(200);

    const TreeDriver second = Open("second.pdf");
    // A new window takes over the place and the split last set in another document's window.
    EXPECT_EQ(second.Window().geometry(), place);
    EXPECT_EQ(Find<CSplitCtrl>(second.Window()).GetPos(), 200);

    // A remembered place far off the screen has to be corrected until the whole window lies within
    // the available area.
    g_treeWindowRect = {-30'000, 30'000, 20'000, 400};
    const CPDFVKView& third = Open("third.pdf").Window();
    EXPECT_TRUE(third.screen()->availableGeometry().contains(third.geometry()));
}

TEST_F(TreeWindow, HexDumpsFillTheWidthOfThePane)
{
    const QByteArray data(64, '\xAB');
    const TreeDriver tree = OpenWith("/A " + Ref(pdf.AddStream("", data)) + " /B " + Ref(pdf.AddStream("", data)));
    // Selecting the root in between makes the pane write the dump again for the present width. The
    // filter finds dump lines by two adjacent AB bytes; if there are none, value(0) is empty and
    // the count is 0.
    const auto bytesInFirstLine = [&](const QString& path) {
        tree.Select("");
        tree.Select(path);
        return tree.PaneText().split('\n').filter("ABAB").value(0).count("AB");
    };
    tree.RunCommand("A", {"Hexadecimal"});
    tree.RunCommand("B", {"Hexadecimal"});

    tree.Window().resize(780, 500);
    EXPECT_GT(bytesInFirstLine("A"), 16);
    EXPECT_EQ(bytesInFirstLine("B"), bytesInFirstLine("A"));
    tree.Window().resize(100, 500);
    // A pane too narrow for 16 bytes still gets lines of 16.
    EXPECT_EQ(bytesInFirstLine("A"), 16);
}

TEST_F(TreeWindow, SurvivesItsDocumentClosingUnderAMenuOrADialog)
{
    g_allowMask = NODE_ALLOW_ALL;
    pdf.AddPage("0 0 1 rg 0 0 10 10 re f");
    pdf.AddToCatalog("/T << /N 1 >>");

    // The dialog closes as if cancelled, so that nothing is done to the closed document, and no one says so.
    const std::pair<const char*, const char*> commands[] = {
        {"T/N", "Edit..."}, {"T/N", "Delete"}, {"T/N", "Rename..."}, {"Pages/Kids/[0]/Contents", "Edit..."}};
    for (const auto& [path, command] : commands) {
        SCOPED_TRACE(command);
        // Each pass opens a document of its own, as the one before has been closed.
        const TreeDriver tree = Open();
        const QPointer window = &tree.Window();
        // Runs inside the command, while its dialog is open. Window and dialog have to vanish at
        // once, but the window may be destroyed later, so the test waits for that after the
        // command has returned.
        dialogs.Expect<CDialog>([&](CDialog& dialog) {
            bench.Close(doc);
            EXPECT_FALSE(window->isVisible());
            EXPECT_FALSE(dialog.isVisible());
        });
        tree.RunCommand(path, {command});
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
    }

    const TreeDriver tree = Open();
    tree.OpenMenu(tree.Node("T"), [&](QMenu&) { bench.Close(doc); });
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace

// A document is a graph: expanding all below a node could go on for ever through objects that are shared.
TEST_F(TreeWindow, AsteriskExpandsOnlyTheCurrentNode)
{
    // Each array refers twice to the next, so 12 levels make 2 + 4 + ... + 4096 = 8190 nodes below
    // /A. Qt's tree view by default answers the asterisk by expanding everything below the current
    // item; here just one level may open.
    constexpr int kDepth = 12;
    int inner = pdf.Add("7");
    for (int i = 0; i < kDepth; ++i)
        inner = pdf.Add("[" + Ref(inner) + " " + Ref(inner) + "]");
    const TreeDriver tree = OpenWith("/A " + Ref(inner));
    tree.Select("A");
    QTest::keyClick(&tree.Tree(), Qt::Key_Asterisk);
    EXPECT_TRUE(tree.Node("A").IsExpanded());
    EXPECT_FALSE(tree.Node("A/[0]").IsExpanded());
}
