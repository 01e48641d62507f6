// Searching from the tree window, and going to what was found.
#include "plugin/platform/message_box.h"
#include "plugin/platform/wait_cursor.h"
#include "plugin/treewnd/controls/node_tree.h"
#include "plugin/treewnd/search/cos_search.h"
#include "plugin/treewnd/search/dlg_find_object.h"
#include "plugin/treewnd/search/dlg_search_rslts.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/text.h"

namespace {

constexpr QLatin1StringView kNoResults{"No Search Results"};

/// What the user must know about the search besides its results; empty when nothing.
QString RemarksOn(const SearchResults& results)
{
    QStringList remarks;
    // Can be followed by the other remarks: a search that was stopped may have found nothing.
    if (results.paths.Count() == 0)
        remarks += kNoResults;
    if (results.stopped) {
        remarks += "The search was stopped, because there are too many paths to follow. Every match is listed, but "
                   "not every path that leads to it.";
    }
    if (results.skippedStreams > 0) {
        remarks += Format("Streams that could not be searched to their end, being damaged or too long: %d",
                          results.skippedStreams);
    }
    return remarks.join("\n\n");
}

} // namespace

void CPDFVKView::OnFind()
{
    // The node of the last right click goes before the selected one. Having neither is no error;
    // the search then starts at the root.
    const NodePtr<CPDFNodeCos> node = m_pTarget ? m_pTarget : m_pSelected;
    if (node && !ValidateNode(node, false))
        return;

    CDlgFindObject dialog;
    dialog.m_options = g_lastFindOptions;
    // The number of an indirect node replaces the one remembered from the last search; the other
    // options stay.
    if (node && node->IsIndirect())
        dialog.m_options.id = Cos::ObjectNumber(node->GetCosObj());
    if (dialog.DoModal() != IDOK)
        return;
    // Remembered only after OK, so a cancelled dialog leaves the former options in place.
    g_lastFindOptions = dialog.m_options;

    // The node is tested again because it may have gone while the dialog was up; the search then
    // starts at the root.
    const QString remarks =
        Search(dialog.m_options.Query(), dialog.m_options.fromCurrentObject && node ? *node : *m_pRoot);
    if (!remarks.isEmpty())
        AfxMessageBox(remarks, MessageIcon::Information);
}

/// Lists the results, and answers what else the user must be told.
QString CPDFVKView::Search(const SearchQuery& query, const CPDFNodeCos& start)
{
    const CWaitCursor wait;
    SearchResults results = CCosSearch(query).Search(BuildSearchStartPath(start));
    // Must be worked out before the paths are moved into the list, because it counts them. The
    // remarks are returned and not shown here, so that the message appears once the wait cursor is
    // gone.
    QString remarks = RemarksOn(results);

    // The window is made at the first search and used again for later ones; the connection is
    // therefore made only once.
    if (m_results == nullptr) {
        m_results = new CDlgSearchRslts(this);
        // Queued, so that the tree is changed from the event loop and not in the midst of the
        // list's own event handling.
        connect(
            m_results, &CDlgSearchRslts::FindInTree, this,
            [this](const ResultPath& path) { RunHandler([&] { OnFindInTree(path); }); }, Qt::QueuedConnection);
    }
    // Filled even when nothing was found, so that the results of an earlier search do not stay
    // behind.
    m_results->FillResults(query, std::move(results.paths));
    if (m_results->Results().Count() > 0)
        m_results->ShowBeside(*this);
    return remarks;
}

void CPDFVKView::OnShowResults()
{
    // Works as a toggle. Without a list, or with an empty one, the user gets the message instead
    // of an empty window.
    if (AreResultsShown())
        m_results->hide();
    else if (m_results != nullptr && m_results->Results().Count() > 0)
        m_results->ShowBeside(*this);
    else
        AfxMessageBox(kNoResults, MessageIcon::Information);
}

bool CPDFVKView::AreResultsShown() const
{
    return m_results != nullptr && m_results->isVisible();
}

void CPDFVKView::OnFindInTree(std::span<const PathStep> path)
{
    const CWaitCursor wait;
    bool isBelowTree = false;
    const auto find = [&](CPDFNodeCos& root) {
        const PathEnd end = FindNodeByPath(root, path);
        // Carried out of the search by reference, because RunFinder hands back only the node.
        isBelowTree = end.isBelowTree;
        return end.node;
    };
    if (RunFinder(m_pRoot.get(), true, find) == nullptr) {
        AfxMessageBox("Node Not Found");
        return;
    }
    if (m_results != nullptr)
        m_results->Uncover(SelectedRowOnScreen()); // Where the list was moved over the tree, or had no room beside it.
    // Here a node was found and selected although the path goes on below it, so the message comes
    // last, when the row can already be seen.
    if (isBelowTree)
        AfxMessageBox(BelowTreeMessage("Node"));
}

/// The part of the selected row that can be seen, on the screen; empty without one.
QRect CPDFVKView::SelectedRowOnScreen() const
{
    const QTreeWidgetItem* const item = m_tree->currentItem();
    if (item == nullptr)
        return {};
    const QWidget& viewport = *m_tree->viewport();
    // Cut to the viewport, so a row scrolled out of sight becomes empty and one partly in sight
    // keeps only that part.
    const QRect row = m_tree->visualItemRect(item) & viewport.rect();
    return row.isEmpty() ? QRect() : QRect(viewport.mapToGlobal(row.topLeft()), row.size());
}
