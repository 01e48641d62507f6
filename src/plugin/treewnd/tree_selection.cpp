// Expanding and selecting nodes, and keeping the pane and the tree true to the document.
#include "plugin/model/stream_node.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/wait_cursor.h"
#include "plugin/treewnd/controls/info_pane.h"
#include "plugin/treewnd/controls/node_tree.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/modified_flags.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

bool CPDFVKView::ValidateNode(CPDFNodeCos* node, bool refreshText)
{
    if (node == nullptr)
        return false;

    const StaleCheck check = node->FindStaleNode();
    if (check.status == StaleCheck::Status::Valid && refreshText)
        node->UpdateItemText();
    if (check.status != StaleCheck::Status::Stale)
        return check.status == StaleCheck::Status::Valid;

    // The tree is mended first, so that nothing finds the node again while the alert is up.
    CPDFNodeCos& parent = *check.node->GetParent();
    parent.BuildChildren(true);
    parent.UpdateItemText();
    SelectQuietly(&parent);
    Alert("Node does not exist in Document");
    return false;
}

void CPDFVKView::ShowNode(CPDFNodeCos* node)
{
    const SteadyDocumentScope expansions; // Each one checks its node.
    const NodePtr<CPDFNodeCos> shown = node;
    if (shown)
        shown->Select();
    if (shown)
        shown->EnsureVisible();
}

void CPDFVKView::OnItemExpandingTree(QTreeWidgetItem* item)
{
    CPDFNodeCos* const node = CPDFNodeCos::FromItem(item);
    if (node == nullptr || !AcceptNotifiedNode(*node))
        return;
    const CWaitCursor wait;
    node->BuildChildren();
    node->Expand(); // A stream opens its attributes too.
}

void CPDFVKView::OnSelChangedTree()
{
    if (!TakeCurrentItem())
        return;
    if (m_bSnap && m_pSelected->CanNavigate())
        OnTreeToDoc(*m_pSelected);
    else
        HighlightSelectedAnnot(*m_pSelected);
}

/// Validates a node from inside one of the tree's own notifications. The tree still needs its items then, so a
/// stale node is dealt with afterwards.
bool CPDFVKView::AcceptNotifiedNode(CPDFNodeCos& node)
{
    if (node.FindStaleNode().status == StaleCheck::Status::Valid)
        return true;
    QTimer::singleShot(0, this, [this, stale = NodePtr(&node)] { RunHandler([&] { ValidateNode(stale, false); }); });
    return false;
}

void CPDFVKView::SelectQuietly(CPDFNodeCos* node)
{
    {
        const QScopedValueRollback busy(m_bBusy, true);
        ShowNode(node);
    }
    TakeCurrentItem();
}

/// Makes the node of the current item the selected one, and shows its info. False when it is refused.
bool CPDFVKView::TakeCurrentItem()
{
    m_pCurrent = CPDFNodeCos::FromItem(m_tree->currentItem());
    m_pSelected = m_pCurrent && AcceptNotifiedNode(*m_pCurrent) ? m_pCurrent : nullptr;
    if (!m_pSelected) {
        m_infoPane->SetText({});
        return false;
    }

    const CWaitCursor wait;
    m_pSelected->UpdateItemText();
    m_pSelected->BuildChildren();
    if (m_pSelected)
        ShowNodeInfo(*m_pSelected);
    return m_pSelected != nullptr;
}

/// When nodes are deleted the tree moves its current item without a word, and a drawn node may have gone too.
void CPDFVKView::FollowCurrentItem()
{
    const bool moved = m_pCurrent != CPDFNodeCos::FromItem(m_tree->currentItem());
    const bool pictureIsGone = m_infoPane->IsImageMode() && m_infoPane->Picture().GetNode() == nullptr;
    if (!m_bBusy && (moved || pictureIsGone))
        TakeCurrentItem();
}

void CPDFVKView::ShowNodeInfo(CPDFNodeCos& node)
{
    const CWaitCursor wait;
    auto* const stream = dynamic_cast<CPDFNodeStream*>(&node);
    const bool isDump = stream != nullptr && stream->IsHexMode();
    if (isDump)
        stream->SetHexLineWidth(m_infoPane->HexBytesPerLine());

    // Should the texts fail, the pane must not go on showing another node.
    auto clearPane = qScopeGuard([this] { m_infoPane->SetText({}); });
    const ModifiedFlagsBracket bracket(m_pDoc);
    const QString title = node.GetItemText();
    const QString text = node.GetInfoText();
    clearPane.dismiss();
    m_infoPane->SetText(text, title, m_strDocName, isDump ? CMVEdit::Pitch::Fixed : CMVEdit::Pitch::Variable);
}
