/*
 * Takes the user's steps in a document's tree window. Most of them follow one path: TreeOfSome
 * draws an open document, PickNode draws a fitting node from those already built, and Choose or
 * the driver then acts on it through the interface. When no document, node or command fits, a
 * std::runtime_error is thrown, which Walk::Step counts as a refusal.
 */
#include "plugin/model/cos_node.h"
#include "plugin/treewnd/controls/info_pane.h"
#include "plugin/treewnd/tree_window.h"
#include "steps.h"
#include "support/controls.h"
#include "support/tree_driver.h"

#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

/// So many of the built nodes are candidates, breadth first.
constexpr std::size_t kMaxCandidates = 3000;
// The rest of the edits, six in ten, go through the context menu.
constexpr double kByDoubleClick = 0.4;

/// Throws when no document is open.
TreeDriver TreeOfSome(Walk& walk)
{
    Slot* const slot = walk.OpenSlot();
    if (slot == nullptr)
        throw std::runtime_error("no document is open");
    return {walk.bench, slot->doc};
}

// Lists the nodes from the root down, with the vector as both queue and result. It grows while it
// is read, which would invalidate iterators, so the loop goes by index. A node whose children are
// not built is listed but not entered. The root is put in first, so the list is never empty.
std::vector<CPDFNodeCos*> BuiltNodes(const TreeDriver& tree)
{
    std::vector<CPDFNodeCos*> nodes{tree.Window().GetRoot()};
    for (std::size_t next = 0; next < nodes.size() && nodes.size() < kMaxCandidates; ++next) {
        if (!nodes[next]->AreChildrenBuilt())
            continue;
        for (CPDFNodeCos* const child : nodes[next]->Children()) {
            // The outer test runs only between parents, so without this one a single large array
            // could push the list past the limit.
            if (nodes.size() < kMaxCandidates)
                nodes.push_back(child);
        }
    }
    return nodes;
}

/// A built node that passes the test, at random. Throws when there is none.
CPDFNodeCos& PickNode(Walk& walk, const TreeDriver& tree, const std::function<bool(CPDFNodeCos&)>& test = {})
{
    std::vector<CPDFNodeCos*> nodes = BuiltNodes(tree);
    if (test)
        std::erase_if(nodes, [&](CPDFNodeCos* node) { return !test(*node); });
    // Pick must not see an empty list: Below(0) is 0, and it would read an element that is not
    // there.
    if (nodes.empty())
        throw std::runtime_error("no node fits");
    CPDFNodeCos& node = *walk.Pick(nodes);
    walk.Announce("on /" + TreeDriver::PathOf(&node).right(120));
    return node;
}

/// The item at the end of the path of labels, through the node's context menu.
void Choose(const TreeDriver& tree, CPDFNodeCos& node, const QStringList& path)
{
    tree.OpenMenu(node, [&](QMenu& menu) {
        // The path has one label for each level of the menu, such as "Object Search" and then
        // "Find...". An item that is missing is refused like one that is disabled.
        const QAction* const item = FindItem(menu, path);
        if (item == nullptr || !item->isEnabled())
            throw std::runtime_error("the command is disabled");
        ChooseItem(menu, path);
    });
}

// A stream does not count as a container, so a paste is not aimed at one.
bool IsContainer(const CPDFNodeCos& node)
{
    return node.GetCosType() == CosType::Dict || node.GetCosType() == CosType::Array;
}

// Clicks half an indentation to the left of the row's item, where the arrow is drawn: with an
// indentation of 20 and an item that starts at 60, at x = 50. EnsureVisible has to come first,
// because the rectangle is in the viewport's coordinates at that moment.
void ClickArrow(const TreeDriver& tree, CPDFNodeCos& node)
{
    node.EnsureVisible();
    const QRect row = tree.Tree().visualItemRect(node.GetTreeItem());
    QTest::mouseClick(tree.Tree().viewport(), Qt::LeftButton, {},
                      {row.left() - tree.Tree().indentation() / 2, row.center().y()});
}

} // namespace

void ExpandNode(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    tree.Expand(PickNode(walk, tree, [](CPDFNodeCos& node) { return !node.IsLeaf() && !node.IsExpanded(); }));
}

void CollapseNode(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    // When nothing but the root is expanded, no node fits and the step is refused.
    ClickArrow(tree, PickNode(walk, tree, [](CPDFNodeCos& node) { return node.IsExpanded() && !node.IsRoot(); }));
}

void SelectNode(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    tree.Select(PickNode(walk, tree));
}

void MoveInTree(Walk& walk)
{
    static constexpr Qt::Key kKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home};
    const TreeDriver tree = TreeOfSome(walk);
    const Qt::Key key = walk.Pick(kKeys);
    walk.Announce(QString("key %1").arg(QKeySequence(key).toString()));
    tree.Tree().setFocus();
    QTest::keyClick(&tree.Tree(), key);
}

void EditNode(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    CPDFNodeCos& node = PickNode(walk, tree);
    if (walk.Chance(kByDoubleClick))
        return tree.DoubleClick(TreeDriver::PathOf(&node));
    // The label in the menu depends on the node, so a wrong guess here would look like a missing
    // command.
    Choose(tree, node, {node.CanAdd() ? "Add..." : "Edit..."});
}

void EditStream(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    Choose(tree, PickNode(walk, tree, [](CPDFNodeCos& node) { return node.GetCosType() == CosType::Stream; }),
           {"Edit..."});
}

void CopyNode(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    Choose(tree, PickNode(walk, tree), {"Copy CosObj"});
}

void PasteIntoNode(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    Choose(tree, PickNode(walk, tree, IsContainer), {"Paste CosObj"});
}

void DeleteNode(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    Choose(tree, PickNode(walk, tree, [](CPDFNodeCos& node) { return !node.IsRoot(); }), {"Delete"});
}

void DrawNode(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    Choose(tree, PickNode(walk, tree, [](CPDFNodeCos& node) { return node.CanDraw(); }), {"Draw Node"});
}

void SearchTree(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    Choose(tree, PickNode(walk, tree), {"Object Search", "Find..."});
}

/// Goes to a result of the last search, as a double click in the list does.
void ShowResults(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    // Without a visible list that has rows, this step only asks for the list, through the root's
    // menu; going to a result is left to a later step.
    auto* const list = tree.Window().findChild<QTreeView*>("IDC_RESULTS");
    if (list == nullptr || !list->isVisible() || list->model()->rowCount() == 0)
        return Choose(tree, *tree.Window().GetRoot(), {"Object Search", "Show Results..."});

    const int row = walk.Below(list->model()->rowCount());
    walk.Announce(QString("result %1").arg(row));
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    // The row's height is read after scrollTo, which moves the rows within the viewport. The x is
    // fixed near the left edge, so it does not depend on how wide the row is.
    const QPoint point(5, list->visualRect(index).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
}

void RunNodeCommand(Walk& walk)
{
    const TreeDriver tree = TreeOfSome(walk);
    CPDFNodeCos& node = PickNode(walk, tree);
    tree.OpenMenu(node, [&](QMenu& menu) {
        // Draws from what the open menu offers for this node, not from a fixed label, so commands
        // that have no step of their own are reached as well.
        const std::vector<QStringList> commands = ChoosableItems(menu);
        if (commands.empty())
            throw std::runtime_error("no command is enabled");
        const QStringList& command = walk.Pick(commands);
        walk.Announce("command " + command.join(" > "));
        ChooseItem(menu, command);
    });
}

/// The pane's zoom keys act on a drawing, and the others move in its text.
void PressKeyInPane(Walk& walk)
{
    static constexpr Qt::Key kKeys[] = {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_0,    Qt::Key_Up,
                                        Qt::Key_Down, Qt::Key_End,   Qt::Key_Home, Qt::Key_PageDown};
    const TreeDriver tree = TreeOfSome(walk);
    const Qt::Key key = walk.Pick(kKeys);
    walk.Announce(QKeySequence(key).toString());
    tree.Pane().setFocus();
    // The focus may end up on another widget than the pane itself, so the key goes to whichever
    // has it, and to the pane when none has.
    QWidget* const focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : static_cast<QWidget*>(&tree.Pane()), key);
}

void ToggleTreeWindow(Walk& walk)
{
    // Asks for the slot shown in the viewer, not for any open one, because the menu item is
    // triggered without naming a document.
    if (walk.ActiveSlot() == nullptr)
        throw std::runtime_error("no document is open");
    walk.bench.MenuItem("MRVN:PDFVellumKit").trigger();
}
