/*
 * Runs the object search of the tree window from end to end: each test builds a small PDF, opens
 * it in a tree, starts the search from a node's menu and checks the rows of the result list.
 * Answers to dialogs and messages are registered before the command or click that brings them up.
 * Rows are written as paths such as //B[1], while tree nodes read B/[1], so double-clicking a row
 * and reading the selection shows that the one leads to the other. The dialog's options live in
 * the global g_lastFindOptions and carry over from one search to the next within a test.
 */
#include "plugin/treewnd/search/dlg_find_object.h"
#include "plugin/treewnd/search/dlg_search_rslts.h"
#include "tree_test.h"

#include <QMenu>
#include <QScreen>
#include <QTreeWidget>

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

const QStringList kFind{"Object Search", "Find..."};
const QStringList kShowResults{"Object Search", "Show Results..."};

class SearchDialogs : public TreeTest {
protected:
    // The options outlive a dialog, so without this reset a test would start with the boxes that
    // an earlier one left pressed.
    SearchDialogs() { g_lastFindOptions = {}; }

    /// Presses these buttons too, and expects the message afterwards, if there is one.
    void FindText(const TreeDriver& tree, const QString& node, const QString& text, const QStringList& buttons = {},
                  const QString& message = {})
    {
        dialogs.Expect<CDlgFindObject>([&](auto& dialog) {
            Press(dialog, "IDC_BY_TEXT");
            SetText(dialog, "IDC_TEXT", text);
            // A press toggles a check box, so what it does depends on the options carried over
            // from the search before.
            for (const QString& button : buttons)
                Press(dialog, button);
            PressOk(dialog);
        });
        if (!message.isEmpty())
            dialogs.ExpectMessage(message);
        tree.RunCommand(node, kFind);
    }

    static CDlgSearchRslts& Results(const TreeDriver& tree) { return Find<CDlgSearchRslts>(tree.Window()); }
    static bool AreResultsShown(const TreeDriver& tree)
    {
        const auto found = tree.Window().findChildren<CDlgSearchRslts*>();
        // Before the first search there may be no results window at all, which counts as not
        // shown.
        return !found.isEmpty() && found.front()->isVisible();
    }
    static QTreeView& List(const TreeDriver& tree) { return Find<QTreeView>(Results(tree)); }

    static QStringList Rows(const TreeDriver& tree)
    {
        const QAbstractItemModel& model = *List(tree).model();
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows += model.index(row, 0).data().toString();
        return rows;
    }

    /// Double-clicks the row, and answers the selection in the tree.
    static QString Pick(const TreeDriver& tree, int row)
    {
        const QTreeView& list = List(tree);
        // The y coordinate comes from the row, while x stays at 5, inside the viewport however
        // wide the column grows with long paths.
        const QPoint point(5, list.visualRect(list.model()->index(row, 0)).center().y());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, point);
        // Lets events that the double click has posted run before the selection is read.
        QCoreApplication::processEvents();
        return tree.Selection();
    }
};

TEST_F(SearchDialogs, SearchesByTheNumberOfTheClickedNode)
{
    const int shared = pdf.Add("<< /Kind /Shared >>");
    const TreeDriver tree = OpenWith("/A " + Ref(shared) + " /B [1 " + Ref(shared) + "]");
    dialogs.ExpectMessage("No Search Results");
    tree.RunCommand("", kShowResults);

    dialogs.Expect<CDlgFindObject>([&](auto& dialog) {
        EXPECT_EQ(TextOf(dialog, "IDC_ID"), "-1");
        // Each value fails differently: -1 is what the dialog proposes for the direct array B, 3x
        // starts with a valid number, and 4294967299 is 2^32 + 3, which would wrap to the existing
        // object 3 if cut to 32 bits.
        for (const char* const id : {"-1", "0", "3x", "4294967299"}) {
            SetText(dialog, "IDC_ID", id);
            dialogs.ExpectMessage("Invalid Search Value");
            PressOk(dialog);
        }
        // No text has been entered in this test, so searching by text is refused just like a bad
        // number.
        Press(dialog, "IDC_BY_TEXT");
        dialogs.ExpectMessage("Invalid Search Value");
        PressOk(dialog);
        // A refused value leaves the dialog open, which is why one dialog serves for all the
        // attempts and has to be cancelled here.
        PressCancel(dialog);
    });
    tree.RunCommand("B", kFind);

    // OK alone is enough here: A refers to the shared object, so its number 3 is already proposed.
    dialogs.Expect<CDlgFindObject>(PressOk);
    tree.RunCommand("A", kFind);
    EXPECT_THAT(Rows(tree), ElementsAre("//A", "//B[1]"));
    EXPECT_EQ(TextOf(Results(tree), "IDC_QUERY"), "Indirect ID: 3");
    EXPECT_EQ(TextOf(Results(tree), "IDC_FOUND"), "Found: 2");
    EXPECT_EQ(Pick(tree, 1), "B/[1]");

    // The command toggles the window: it is hidden in the first pass, shown again in the second
    // and hidden in the third, and the check mark in the menu has to agree each time.
    for (const bool shown : {true, false, true}) {
        EXPECT_EQ(Results(tree).isVisible(), shown);
        tree.OpenMenu(tree.Node(""), [&](QMenu& menu) {
            EXPECT_EQ(FindItem(menu, kShowResults)->isChecked(), shown);
            ChooseItem(menu, kShowResults);
        });
    }
    EXPECT_FALSE(IsModified());
}

TEST_F(SearchDialogs, ResultsOpenBesideTheTreeAndKeepOffTheRowThatIsFound)
{
    const int shared = pdf.Add("<< /Kind /Shared >>");
    const TreeDriver tree = OpenWith("/A " + Ref(shared) + " /B [1 " + Ref(shared) + "]");
    CPDFVKView& window = tree.Window();
    const QRect screen = window.screen()->availableGeometry();
    const auto findFrom = [&](const QRect& place) {
        // The place is chosen when the list opens, so a visible list is hidden first to make the
        // next search open it anew.
        if (AreResultsShown(tree))
            tree.RunCommand("", kShowResults);
        window.setGeometry(place);
        dialogs.Expect<CDlgFindObject>(PressOk);
        tree.RunCommand("A", kFind);
        return Results(tree).frameGeometry();
    };
    const QSize size(300, 400);
    const QRect onTheLeft(screen.topLeft() + QPoint(10, 20), size);
    QRect results = findFrom(onTheLeft);
    // The tree takes 10 + 300 pixels from the left edge, and the list must fit into what remains
    // to its right.
    ASSERT_GE(screen.width() - 10 - size.width(), results.width()) << "a screen too small for the test";
    // QRect::right() is left + width - 1, so the first free column beside the window is one
    // further.
    EXPECT_EQ(results.left(), window.frameGeometry().right() + 1);
    EXPECT_EQ(results.top(), window.frameGeometry().top());

    // Moved meanwhile, the list stays where it is until it opens again.
    window.move(window.pos() + QPoint(5, 0));
    EXPECT_EQ(Results(tree).frameGeometry(), results);

    // Leaves only about 10 pixels to the right of the tree, so the list has to go to its left.
    const QRect onTheRight(QPoint(screen.right() - 10 - size.width(), screen.top() + 20), size);
    results = findFrom(onTheRight);
    EXPECT_EQ(results.right(), window.frameGeometry().left() - 1);
    EXPECT_EQ(results.top(), window.frameGeometry().top());

    // Over a tree that takes the whole screen, the list keeps clear of what Find in Tree selects.
    results = findFrom(screen);
    EXPECT_TRUE(screen.contains(results));
    auto& nodes = Find<QTreeWidget>(window);
    for (const int row : {0, 1}) {
        EXPECT_EQ(Pick(tree, row), row == 0 ? "A" : "B/[1]");
        const QRect selected = nodes.visualItemRect(nodes.currentItem());
        // An empty rectangle intersects nothing, so the check below would pass without proving
        // anything.
        ASSERT_FALSE(selected.isEmpty());
        // Item rectangles are relative to the viewport, whereas the frame of the list is in screen
        // coordinates.
        const QRect onScreen(nodes.viewport()->mapToGlobal(selected.topLeft()), selected.size());
        EXPECT_FALSE(Results(tree).frameGeometry().intersects(onScreen)) << row;
    }
}

TEST_F(SearchDialogs, EveryOptionHasAnAccessKeyOfItsOwn)
{
    const TreeDriver tree = OpenWith({});
    dialogs.Expect<CDlgFindObject>([](auto& dialog) {
        // Each field is chosen with the radio button before it.
        EXPECT_THAT(MissingAccessKeys(dialog), UnorderedElementsAreArray({"IDC_ID", "IDC_TEXT", "IDC_LEVELS"}));
        PressCancel(dialog);
    });
    tree.RunCommand("", kFind);
}

TEST_F(SearchDialogs, OptionsTakeEffectAndAreProposedAgain)
{
    const TreeDriver tree = OpenWith("/A (HAY) /Deep [[(hay)]] /Name /hay /Outlines (hay)");
    // Case sensitivity, unique paths and names are on by default and get turned off, while
    // outlines get turned on. So HAY matches, the name /hay does not, and the entry Outlines is
    // listed.
    FindText(tree, "", "hay", {"IDC_CASE_SENSITIVE", "IDC_UNIQUE", "IDC_NAMES", "IDC_OUTLINES"});
    EXPECT_THAT(Rows(tree), ElementsAre("//A", "//Deep[0][0]", "//Outlines"));
    EXPECT_EQ(TextOf(Results(tree), "IDC_QUERY"), "Text: hay");
    // Taken while the longest row is //Deep[0][0]; the next search drops that row, and the column
    // must shrink with it.
    const int wide = List(tree).columnWidth(0);

    dialogs.Expect<CDlgFindObject>([&](auto& dialog) {
        // Search by text is proposed again, so the number field is disabled, and the levels field
        // waits for its own radio button.
        EXPECT_FALSE(Find(dialog, "IDC_ID").isEnabled());
        EXPECT_FALSE(Find(dialog, "IDC_LEVELS").isEnabled());
        Press(dialog, "IDC_START_CURRENT");
        EXPECT_FALSE(Find(dialog, "IDC_OUTLINES").isEnabled());
        Press(dialog, "IDC_DEPTH_LEVELS");
        // Three levels from the root reach A and Outlines but not the string inside the nested
        // arrays of Deep. The text and the other boxes are left as proposed, which is what still
        // finds HAY.
        SetText(dialog, "IDC_LEVELS", "3");
        PressOk(dialog);
    });
    tree.RunCommand("", kFind);
    EXPECT_THAT(Rows(tree), ElementsAre("//A", "//Outlines"));
    EXPECT_LT(List(tree).columnWidth(0), wide);

    // A search without hits also clears the rows of the previous one.
    FindText(tree, "", "straw", {}, "No Search Results");
    EXPECT_THAT(Rows(tree), testing::IsEmpty());
}

TEST_F(SearchDialogs, EachBoxOfTheDialogTakesEffect)
{
    // One hit in each container, as Unique Paths Only lists no more.
    const int shared = pdf.Add("<< /T (needle) >>");
    pdf.AddPage({}, "/T (needle)");
    const QByteArray kinds = "/S << /T (needle) >> /K << /needle 1 >> /N << /T /needle >> /D << /T "
                             + Ref(pdf.AddStream("", "needle")) + " >> /Upper << /T (NEEDLE) >> ";
    // P counts as a parent key, so its hit is left out by default. One and Two lead to the same
    // object, of which unique paths list only the first.
    const QByteArray paths = "/A << /P << /T (needle) >> >> /One " + Ref(shared) + " /Two " + Ref(shared);
    const QByteArray areas = " /Names << /T (needle) >> /AcroForm << /T (needle) >> /StructTreeRoot << /T (needle) >>"
                             " /Outlines << /T (needle) >>";
    const TreeDriver tree = OpenWith(kinds + paths + areas);
    FindText(tree, "", "needle");
    const QStringList byDefault = Rows(tree);
    EXPECT_THAT(byDefault, ElementsAre("//Pages/Kids[0]/T", "//S/T", "//K/needle", "//N/T", "//D/T", "//One/T",
                                       "//Names/T", "//AcroForm/T"));

    // Each box turns these rows off or on; the areas hold strings.
    const std::pair<QString, QStringList> cases[] = {
        {"IDC_STRINGS", {"//Pages/Kids[0]/T", "//S/T", "//One/T", "//Names/T", "//AcroForm/T"}},
        {"IDC_KEYS", {"//K/needle"}},
        {"IDC_NAMES", {"//N/T"}},
        {"IDC_STREAMS", {"//D/T"}},
        {"IDC_PAGE_TREE", {"//Pages/Kids[0]/T"}},
        {"IDC_NAME_TREE", {"//Names/T"}},
        {"IDC_ACROFORM", {"//AcroForm/T"}},
        {"IDC_STRUCT_TREE", {"//StructTreeRoot/T"}},
        {"IDC_OUTLINES", {"//Outlines/T"}},
        {"IDC_PARENT_KEYS", {"//A/P/T"}},
        {"IDC_CASE_SENSITIVE", {"//Upper/T"}},
        {"IDC_UNIQUE", {"//Two/T"}},
    };
    for (const auto& [box, toggled] : cases) {
        // Without this the boxes pressed in earlier cases would stay pressed, and each case would
        // test a mixture.
        g_lastFindOptions = {};
        FindText(tree, "", "needle", {box});
        QStringList expected = byDefault;
        for (const QString& row : toggled) {
            // A row that was not there to remove is one that the box adds. IDC_STRINGS takes five
            // of the eight default rows away, while IDC_OUTLINES adds a ninth.
            if (expected.removeAll(row) == 0)
                expected += row;
        }
        // Added rows were appended at the end, not where the search lists them, so the order is
        // not compared.
        EXPECT_THAT(Rows(tree), UnorderedElementsAreArray(expected)) << box.toStdString();
    }
}

TEST_F(SearchDialogs, EveryResultLeadsToItsNode)
{
    const int hit = pdf.Add("(needle)");
    const int parent = pdf.Add("<< /T (needle) >>");
    pdf.AddPage({}, "/CropBox [0 0 " + Ref(hit) + " 9]");
    // In PDF names #2F is a slash and #5B and #5D are brackets, so the second key reads A/b, just
    // like the path to b inside A. Only the latter holds hay, which tells the two apart if the
    // search or the way back confuses them.
    const TreeDriver tree = OpenWith("/A << /b (hay) >> /A#2Fb (needle) /B#5B0#5D~ (needle) /C << /Parent "
                                     + Ref(parent) + " >> /D " + Ref(pdf.AddStream("/Attributes (needle)", "needle")));
    // Unique paths are turned off because the catalog itself holds two hits, and parent keys are
    // turned on to reach C/Parent/T.
    FindText(tree, "", "needle", {"IDC_UNIQUE", "IDC_PARENT_KEYS"});

    const std::map<QString, QString> nodeOfRow{{"//A/b", "A/b"},
                                               {"//B[0]~", "B[0]~"},
                                               {"//C/Parent/T", "C/Parent"},
                                               {"//D", "D"},
                                               {"//D~Attributes", "D/Attributes"},
                                               {"//Pages/Kids[0]/CropBox[2]", "Pages/Kids/[0]/CropBox/[2] Right"}};
    const QStringList rows = Rows(tree);
    ASSERT_EQ(rows.size(), 6);
    for (int row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(Pick(tree, row), nodeOfRow.at(rows[row]));
        // The row below Parent leads only to the Parent node, so this is the one case where the
        // pane does not show the text.
        EXPECT_EQ(tree.PaneText().contains("needle"), rows[row] != "//C/Parent/T") << row;
    }
}

// The search, its path and the way back to the node each take time in proportion to the depth.
TEST_F(SearchDialogs, AResultDeepInThePageTreeLeadsToItsNode)
{
    // Each level adds two tree rows, Kids and [0], so the page lies about 6,000 levels down, still
    // within the 10,000 that the window shows.
    constexpr int kLevels = 3'000;
    pdf.AddNestedPage(kLevels, "BT /F 9 Tf (needle) Tj ET");
    const TreeDriver tree = Open();
    FindText(tree, "", "needle");

    ASSERT_EQ(Rows(tree).size(), 1);
    EXPECT_EQ(Rows(tree).front(), "//Pages" + QString("/Kids[0]").repeated(kLevels) + "/Contents");
    EXPECT_EQ(Pick(tree, 0), "Pages" + QString("/Kids/[0]").repeated(kLevels) + "/Contents");
}

// A result below the deepest row is not "not found": the tree opens down to that row, which tells why.
TEST_F(SearchDialogs, AResultBelowTheDeepestRowLeadsThereAndSaysSo)
{
    // Pages is level 1 and the Kids of step n is level 2n. With a limit of 10,000 this gives 5,001
    // steps, and the Kids of step 5,000 is the last row that fits.
    constexpr int kLevels = CPDFNodeCos::kMaxDepth / 2 + 1;
    pdf.AddNestedPage(kLevels, "BT /F 9 Tf (needle) Tj ET");
    const TreeDriver tree = Open();
    FindText(tree, "", "needle");

    dialogs.ExpectMessage("Cannot Find Node: it lies deeper than the tree window shows, which is 10,000 levels below "
                          "the Document Catalog.");
    const QString row = Pick(tree, 0);
    EXPECT_TRUE(row.endsWith("[0]/Kids/Deeper Levels Not Shown")) << row.right(100).toStdString();
    // One Kids short of the real path: below the last one stands the placeholder instead of [0].
    EXPECT_EQ(row.count("/Kids"), kLevels - 1);
    EXPECT_TRUE(tree.Window().GetSelected()->GetParent()->IsExpanded());
    EXPECT_EQ(tree.PaneText(), "The tree window shows 10,000 levels below the Document Catalog.");
}

TEST_F(SearchDialogs, StartsAtTheCurrentObject)
{
    // The number is reserved first because the stream and outer refer to each other. Up closes a
    // loop back to outer, whose own T also matches but must not be listed when the search starts
    // at the stream.
    const int outer = pdf.Reserve();
    const int stream = pdf.AddStream("/Key [(needle)] /Up " + Ref(outer), "needle");
    pdf.Set(outer, "<< /List [0 " + Ref(stream) + "] /T (needle) >>");
    const TreeDriver tree = OpenWith("/Outer " + Ref(outer));

    FindText(tree, "Outer/List/[1]", "needle", {"IDC_START_CURRENT"});
    EXPECT_THAT(Rows(tree), ElementsAre("//Outer/List[1]", "//Outer/List[1]~Key[0]"));
    // Starting at the current object carries over from the search above. From the attributes, the
    // array or the string itself the row still shows the full path from the root, and the stream's
    // data is no longer a hit.
    for (const char* const start : {"Outer/List/[1]/Attributes", "Outer/List/[1]/Key", "Outer/List/[1]/Key/[0]"}) {
        FindText(tree, start, "needle");
        EXPECT_THAT(Rows(tree), ElementsAre("//Outer/List[1]~Key[0]")) << start;
        // Moves the selection away, so that Pick cannot succeed merely because the node was
        // selected already.
        tree.Select("");
        EXPECT_EQ(Pick(tree, 0), "Outer/List/[1]/Key/[0]");
    }
}

TEST_F(SearchDialogs, ResultsFollowChangesThatTheTreeHasNotSeen)
{
    const int dict = pdf.Add("<< /Old (needle) >>");
    const TreeDriver tree = OpenWith("/D " + Ref(dict));
    // Gives the tree its rows for D before the entry is added behind its back, so the way to Young
    // has to cope with outdated rows.
    tree.Expand("D");
    PutEntry(Object(dict), "Young", Cos::NewString(PDModel::CosDocOf(doc), Placement::Direct, "needle"));
    // Both hits are in one dictionary, so unique paths would list only one of them.
    FindText(tree, "", "needle", {"IDC_UNIQUE"});
    EXPECT_EQ(Pick(tree, 1), "D/Young");

    Cos::DictRemove(Object(dict), AtomOf("Old"));
    dialogs.ExpectMessage("Node Not Found");
    // The row of the removed entry is still in the list; picking it brings the message and leaves
    // the selection where it was.
    EXPECT_EQ(Pick(tree, 0), "D/Young");
}

TEST_F(SearchDialogs, TellsOnceOfWhatItLeftOut)
{
    constexpr int kDiamonds = 40;
    int next = pdf.Add("(needle)");
    // Each array refers twice to the one before it, so 40 arrays give 2^40 paths to a single
    // string. Unique paths list it once, but listing every path could never finish.
    for (int count = 0; count < kDiamonds; ++count)
        next = pdf.Add('[' + Ref(next) + ' ' + Ref(next) + ']');
    const QByteArray damaged = Ref(pdf.AddStream("/Filter /FlateDecode", "bad"));
    const TreeDriver tree =
        OpenWith("/A " + damaged + " /B " + Ref(pdf.AddStream("/Filter /FlateDecode", "bad")) + " /C " + Ref(next));

    FindText(tree, "", "needle", {}, "damaged or too long: 2");
    EXPECT_EQ(Rows(tree).size(), 1);
    // With streams turned off the two damaged ones are not mentioned, and the stop is the only
    // message.
    FindText(tree, "", "needle", {"IDC_UNIQUE", "IDC_STREAMS"}, "The search was stopped");
    // What was found before the stop stays in the list.
    EXPECT_GT(List(tree).model()->rowCount(), 10'000);
}

} // namespace
