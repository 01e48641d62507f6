/*
 * Works the tree window with mouse events sent to the tree's viewport, at points worked out from
 * the rows on screen. A path is followed key by key, and each node is expanded by a click before
 * its children are searched. The window is looked up again at each use, not kept, so one that has
 * closed leads to an exception and not to a stale reference. What cannot be done ends in Refuse.
 */
#include "support/tree_driver.h"

#include "plugin/shell/application.h"
#include "plugin/treewnd/controls/info_pane.h"
#include "plugin/treewnd/tree_window.h"
#include "support/controls.h"
#include "support/workbench.h"

#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

namespace {

[[noreturn]] void Refuse(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

bool IsAttributes(const CPDFNodeCos& node)
{
    // A node directly below a stream is taken for its attributes, whatever its name.
    return node.GetParent() != nullptr && node.GetParent()->GetCosType() == CosType::Stream;
}

} // namespace

TreeDriver::TreeDriver(Workbench& bench, DocRef doc) : m_doc(doc)
{
    // The entry is tested first because Window throws without one.
    if (theApp.FindDocEntry(doc) == nullptr || !Window().isVisible()) {
        bench.Activate(doc);
        bench.MenuItem("MRVN:PDFVellumKit").trigger();
    }
    if (!QTest::qWaitForWindowExposed(&Window()))
        Refuse("The tree window did not appear");
}

CPDFVKView& TreeDriver::Window() const
{
    const CDocWndEntry* const entry = theApp.FindDocEntry(m_doc);
    if (entry == nullptr)
        Refuse("The document has no tree window");
    return *entry->m_pView;
}

QTreeWidget& TreeDriver::Tree() const
{
    return Find<QTreeWidget>(Window(), "IDC_COS_TREE");
}

CMVEdit& TreeDriver::Pane() const
{
    return Find<CMVEdit>(Window(), "IDC_INFO_PANE");
}

CPDFNodeCos& TreeDriver::Node(const QString& path) const
{
    CPDFNodeCos* node = Window().GetRoot();
    // Empty parts are skipped, so the empty path runs no round and gives the root.
    for (const QString& key : path.split(u'/', Qt::SkipEmptyParts)) {
        Expand(*node);
        // Only a stream's own "Attributes" step goes by position. Other keys are left to
        // FindChild, which is how "Contents/Length" gets by without that step.
        node =
            node->GetCosType() == CosType::Stream && key == "Attributes" ? node->GetChildAt(0) : node->FindChild(key);
        if (node == nullptr)
            Refuse(QString("No node %1 on the way to %2").arg(key, path));
    }
    return *node;
}

QString TreeDriver::PathOf(const CPDFNodeCos* node)
{
    if (node == nullptr)
        return "(none)";
    QStringList keys;
    // Ends at the root without adding its name, so the root's path is empty. A /Length at
    // Contents, Attributes, Length comes out as "Contents/Length", which Node accepts again.
    for (; node->GetParent() != nullptr; node = node->GetParent()) {
        if (!IsAttributes(*node))
            keys.prepend(node->GetName());
    }
    return keys.join(u'/');
}

QString TreeDriver::Selection() const
{
    return PathOf(Window().GetSelected());
}

QString TreeDriver::Row(const QString& path) const
{
    return Node(path).GetTreeItem()->text(0);
}

QStringList TreeDriver::ChildRows(const QString& path) const
{
    CPDFNodeCos& node = Node(path);
    Expand(node);
    QStringList rows;
    for (const CPDFNodeCos* const child : node.Children())
        rows += child->GetTreeItem()->text(0);
    return rows;
}

QString TreeDriver::PaneText() const
{
    return Pane().Text().GetText();
}

void TreeDriver::Expand(CPDFNodeCos& node) const
{
    // The arrow toggles, so a click on an expanded node would close it.
    if (node.IsLeaf() || node.IsExpanded())
        return;
    // PointOn may scroll, so it has to run before the row's rectangle is read for the arrow. The
    // arrow is half an indentation left of the row: with the row at 40 and an indentation of 20,
    // the click goes to 30.
    const QPoint onRow = PointOn(node);
    const QPoint onArrow(Tree().visualItemRect(node.GetTreeItem()).left() - Tree().indentation() / 2, onRow.y());
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, onArrow);
}

void TreeDriver::Select(CPDFNodeCos& node) const
{
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, PointOn(node));
}

void TreeDriver::DoubleClick(const QString& path) const
{
    // Measured once, so that both events land on the same spot.
    const QPoint point = PointOn(Node(path));
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, point);
}

void TreeDriver::OpenMenu(CPDFNodeCos& node, const std::function<void(QMenu&)>& step) const
{
    const QPoint point = PointOn(node);
    QWidget* const viewport = Tree().viewport();
    QTest::mouseClick(viewport, Qt::RightButton, {}, point);
    // The menu is asked for by an event of its own, apart from the right button's press and
    // release.
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &request);

    // The menu has to be open still when sendEvent returns. A handler that ran the menu in its own
    // event loop would not return here until it was closed.
    const QPointer menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        Refuse("No menu appeared");
    // Closes the menu also when the step throws. The step may have destroyed the menu, hence the
    // QPointer.
    const auto close = qScopeGuard([&] {
        if (menu && menu->isVisible())
            menu->close();
    });
    step(*menu);
}

void TreeDriver::RunCommand(CPDFNodeCos& node, const QStringList& item) const
{
    OpenMenu(node, [&](QMenu& menu) { ChooseItem(menu, item); });
}

/// Scrolls to the node first. The nodes above it are expanded, and brought up to date with the document on the
/// way, which may take the node away.
QPoint TreeDriver::PointOn(CPDFNodeCos& node) const
{
    constexpr int kIntoTheIcon = 8;
    // Becomes null if the node is destroyed while the tree opens up to it. The test has to come
    // before the node is used again.
    const NodePtr alive = &node;
    node.EnsureVisible();
    if (!alive)
        Refuse("The node went away as the tree opened up to it");
    // Read after EnsureVisible, since scrolling moves the rows.
    const QRect row = Tree().visualItemRect(node.GetTreeItem());
    return {row.left() + kIntoTheIcon, row.center().y()};
}
