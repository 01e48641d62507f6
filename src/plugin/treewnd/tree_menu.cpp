// The tree's context menu. It is made anew for every click.
#include "plugin/model/array_nodes.h"
#include "plugin/treewnd/controls/node_tree.h"
#include "plugin/treewnd/entry_edits.h"
#include "plugin/treewnd/tree_window.h"

#include <QMenu>

namespace {

// The mark only displays a state. The handlers flip their own flags and do not read the action,
// and the next menu is marked from those flags again.
void Mark(QAction* item, bool checked)
{
    item->setCheckable(true);
    item->setChecked(checked);
}

// Selects the types for which the Hexadecimal command is enabled; for other nodes it is shown but
// greyed out.
bool HasHexForm(const CPDFNodeCos& node)
{
    const CosType type = node.GetCosType();
    return type == CosType::Integer || type == CosType::String || type == CosType::Stream;
}

QString ConvertLabel(const CPDFNodeCos* node)
{
    if (node == nullptr)
        return "Convert to Indirect";
    return node->IsIndirect() ? "Convert to Direct Object" : "Convert to Indirect Object";
}

} // namespace

// With a null item the check is skipped and the menu still opens, because commands such as Find or
// Refresh View need no node.
void CPDFVKView::OnRClickTree(QTreeWidgetItem* item, QPoint position)
{
    // Set before the menu is filled: the enabled states are worked out from it, and the node
    // commands read it again when they are chosen.
    m_pTarget = CPDFNodeCos::FromItem(item);
    if (item != nullptr && !ValidateNode(m_pTarget, true))
        return;

    // Made on the heap because popup returns at once, while the menu is still open.
    // WA_DeleteOnClose frees it when it closes; otherwise one menu for each click would pile up
    // under the window.
    auto* const menu = new QMenu(this);
    menu->setObjectName("IDR_NODE_MENU");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    UpdateContextMenu(*menu, m_pTarget);
    if (item != nullptr)
        m_tree->MarkWhileOpen(*item, *menu);
    menu->popup(position);
}

void CPDFVKView::UpdateContextMenu(QMenu& menu, CPDFNodeCos* node)
{
    AddNodeCommands(menu, node);
    menu.addSeparator();
    AddNavigationCommands(menu, node);
    AddSearchAndPrintCommands(menu);
}

void CPDFVKView::AddNodeCommands(QMenu& menu, CPDFNodeCos* node)
{
    // Makes every test false for a missing node, so that the commands are greyed out and no test
    // meets a null. std::invoke lets member functions such as CanAdd and free ones such as
    // CanRenameEntry be passed alike.
    const auto passes = [node](auto test) { return node != nullptr && std::invoke(test, *node); };

    // Left out entirely for other nodes, unlike the commands below, which are always present and
    // only disabled.
    if (ExactCast<CPDFNodeContentArray>(node) != nullptr)
        AddCommand(menu, "View Combined Streams...", &CPDFVKView::OnViewCombined, true);
    // One command serves for adding and editing. The label follows the same CanAdd test by which
    // OnEditNode chooses, so the two must be changed together.
    AddCommand(menu, passes(&CPDFNodeCos::CanAdd) ? "Add..." : "&Edit...", &CPDFVKView::OnEditNode,
               passes(&CPDFNodeCos::CanModify));
    AddCommand(menu, "&Delete", &CPDFVKView::OnDeleteNode, passes(&CPDFNodeCos::CanDelete));
    AddCommand(menu, "Re&name...", &CPDFVKView::OnRenameNode, passes(CanRenameEntry), "Rename Current Node");
    AddCommand(menu, "Draw Node", &CPDFVKView::OnDrawNode, passes(&CPDFNodeCos::CanDraw),
               "Displays node graphic if applicable");
    AddCommand(menu, "Refresh Node", &CPDFVKView::OnRefreshNode, node != nullptr,
               "Refreshes node values below and at current node");
    AddCommand(menu, "Rebuild Node", &CPDFVKView::OnRebuildNode, node != nullptr, "Rebuilds tree below node");
    // The mark follows the node's mode even where the command itself is disabled.
    Mark(AddCommand(menu, "Hexadecimal", &CPDFVKView::OnHexadecimal, passes(HasHexForm),
                    "Displays value in Hexadecimal notation."),
         passes(&CPDFNodeCos::IsHexMode));
    AddCommand(menu, "Copy CosObj", &CPDFVKView::OnCopyCosObj, passes(&CPDFNodeCos::CanCopy),
               "Copies Current Cos Object to Local Clipboard");
    AddCommand(menu, "Paste CosObj", &CPDFVKView::OnPasteCosObj, passes(CanPasteInto),
               "Paste CosObj on Local Clipboard to Current Node");
    AddCommand(menu, ConvertLabel(node), &CPDFVKView::OnConvertIndirect, passes(CanConvertEntry),
               "Convert Current Object from Direct to Indirect");
}

void CPDFVKView::AddNavigationCommands(QMenu& menu, CPDFNodeCos* node)
{
    QMenu& navigation = *menu.addMenu("Navigation");
    // Going to the document depends on the node; the opposite way starts from the page in view and
    // is therefore always enabled.
    AddCommand(navigation, "Tree -> Doc", &CPDFVKView::OnTreeToDoc, node != nullptr && node->CanNavigate(),
               "Navigates Document to the currently selected PDF Tree Node");
    AddCommand(navigation, "Doc -> Tree", &CPDFVKView::OnDocToTree,
               "Navigates PDF Tree to the currently selected object in the Document");

    Mark(AddCommand(menu, "Highlight Selected", &CPDFVKView::OnHighlightSelected,
                    "Set Highlight Mode for Node Selection"),
         m_bHighlight);
    Mark(AddCommand(menu, "Show Info Popups", &CPDFVKView::OnInfoPopups), AreInfoPopupsShown());
    Mark(AddCommand(menu, "Snap to Selected", &CPDFVKView::OnSnapToSelected), m_bSnap);
    Mark(AddCommand(menu, "Spanner Tool", &CPDFVKView::OnSpannerTool), IsSpannerToolActive());
    AddCommand(menu, "Refresh View", &CPDFVKView::OnRefreshView);
}

void CPDFVKView::AddSearchAndPrintCommands(QMenu& menu)
{
    QMenu& search = *menu.addMenu("Object Search");
    AddCommand(search, "Find...", &CPDFVKView::OnFind, "Begin Search for Indirect Object Reference");
    // The command toggles the list, so the mark tells whether choosing it will hide the list.
    Mark(AddCommand(search, "Show Results...", &CPDFVKView::OnShowResults, "Show Results List for last Search"),
         AreResultsShown());

    AddCommand(menu, "Print Tree View...", &CPDFVKView::OnPrintTreeView);
    AddCommand(menu, "Print Full Tree...", &CPDFVKView::OnPrintFullTree,
               "Print total tree with currently expanded nodes");
}

// For commands that need no node. They are never disabled here, so their handlers must cope with
// any state, as OnShowResults does when there are no results.
QAction* CPDFVKView::AddCommand(QMenu& menu, const QString& text, Command command, const QString& prompt)
{
    QAction* const item = menu.addAction(text, this, [this, command] { RunCommand(command); });
    item->setStatusTip(prompt);
    return item;
}

// For commands on the clicked node. `enabled` is settled when the menu is built and is not looked
// at again while it is open.
QAction* CPDFVKView::AddCommand(QMenu& menu, const QString& text, NodeCommand command, bool enabled,
                                const QString& prompt)
{
    // Reads m_pTarget when the command is chosen and does not capture the node, because the node
    // may go away while the menu is open.
    QAction* const item = menu.addAction(text, this, [this, command] { RunNodeCommand(command, m_pTarget); });
    item->setEnabled(enabled);
    item->setStatusTip(prompt);
    return item;
}
