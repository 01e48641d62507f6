// The commands that act on one node. Events are handled while a dialog is up, so a node may be gone after one.
#include "plugin/model/array_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/treewnd/controls/info_pane.h"
#include "plugin/treewnd/entry_edits.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/modified_flags.h"

namespace {

// True means the command has to stop; the user has been told by then, so callers return without a
// message of their own.
bool RefuseAncestorRef(const CPDFNodeCos& node)
{
    if (!node.IsAncestorRef())
        return false;
    AfxMessageBox("This node is an ancestor of the current parent node.\n"
                  " It can only be edited or deleted in it's original tree position.");
    return true;
}

// Takes a NodePtr and not a reference, because the question about indirect objects lets events run
// and the node can vanish meanwhile.
bool EditValue(const NodePtr<CPDFNodeCos>& node)
{
    if (!node->CanModify())
        return false;
    // A PDF stream is an indirect object by the format's rules, so the question would come up for
    // each stream; it is left to other indirect values.
    if (node->IsIndirect() && node->GetCosType() != CosType::Stream && !AskToContinue(IDS_WARN_EDIT_INDIRECT))
        return false;
    // The pointer is tested again because the node may have gone while the question was up.
    return node && node->Edit();
}

enum class Deletion { Cancelled, Entry, EntryAndObject };

Deletion AskToDelete(bool isIndirect)
{
    CDlgMsgWithChk question;
    question.m_strMessage = "Are you sure you want to delete this element?";
    question.m_bYesNo = true;
    question.m_strCheckText = "Delete Indirect Object Completely From Document";
    question.m_bShowCheck = isIndirect;
    if (question.DoModal() != IDYES)
        return Deletion::Cancelled;
    // The check box counts only where it was offered, so for a direct object the answer is at most
    // Entry.
    return isIndirect && question.m_bChecked ? Deletion::EntryAndObject : Deletion::Entry;
}

// Walks up through the parents. A node is within itself, and a null on either side gives false, so
// callers may pass an empty selection.
bool IsWithin(const CMVNode* node, const CMVNode* ancestor)
{
    while (node != nullptr && node != ancestor)
        node = node->GetParent();
    return node != nullptr;
}

} // namespace

void CPDFVKView::OnEditNode(CPDFNodeCos& node)
{
    if (RefuseAncestorRef(node))
        return;

    // Taken before any dialog, because the reference `node` cannot tell whether its node still
    // exists, while this pointer can.
    const NodePtr edited = &node;
    ModifiedFlagsBracket bracket(m_pDoc);
    // CanAdd decides between adding an entry and editing the value. A refused or failed attempt
    // returns before KeepChanges.
    if (!(node.CanAdd() ? node.AddEntry() : EditValue(edited)))
        return;
    bracket.KeepChanges();
    // The change has been made even if the node is gone by now, so it is kept first and only the
    // redrawing depends on the node.
    if (edited) {
        edited->BuildChildren();
        ShowChangeOf(*edited);
    }
}

void CPDFVKView::OnViewCombined(CPDFNodeCos& node)
{
    if (const auto* const contents = ExactCast<CPDFNodeContentArray>(&node))
        contents->ViewCombined();
}

void CPDFVKView::OnDeleteNode(CPDFNodeCos& node)
{
    if (RefuseAncestorRef(node))
        return;
    if (!node.CanDelete()) {
        AfxMessageBox("Cannot delete this node.");
        return;
    }
    if (node.GetParent() == nullptr)
        return;

    // Nothing may use `node` between the question and the ValidateNode call, which is made on this
    // pointer.
    const NodePtr doomed = &node;
    const Deletion deletion = AskToDelete(node.IsIndirect());
    if (deletion == Deletion::Cancelled || !ValidateNode(doomed, false))
        return;

    CPDFNodeCos& parent = *node.GetParent();
    // Fetched while the node still exists, because Destroy needs it after the node has been taken
    // out of the tree.
    const CosObj object = node.GetCosObj();
    // The entry leaves the document first. If that fails, the tree and the object stay as they
    // are.
    if (!parent.RemoveChildValue(node))
        return;
    // `node` is not used past this call; the rest works on the parent and on the saved object.
    parent.DeleteChild(&node);
    if (deletion == Deletion::EntryAndObject)
        Cos::Destroy(object);
    // The pages that follow have new numbers, and other entries may have referred to the object.
    parent.BuildChildren();
    ShowChangeOf(parent);
}

void CPDFVKView::OnRenameNode(CPDFNodeCos& node)
{
    const NodePtr parent = node.GetParent();
    // Worked out before the rename, while the old node can still be compared with the selection.
    const bool heldSelection = IsWithin(m_pSelected, &node);
    if (const std::optional<QString> key = RenameEntry(node); key && parent)
        ShowReplacedChild(*parent, *key, heldSelection);
}

void CPDFVKView::OnDrawNode(CPDFNodeCos& node)
{
    const ModifiedFlagsBracket bracket(m_pDoc);
    m_infoPane->Picture().ResetZoom();
    if (m_infoPane->SetImage(&node, m_strDocName))
        m_infoPane->setFocus(); // For the zoom keys.
}

void CPDFVKView::OnRefreshNode(CPDFNodeCos& node)
{
    // Children that were never built stay so; refreshing does not fill a node that has not been
    // opened.
    if (node.AreChildrenBuilt())
        node.BuildChildren();
    ShowChangeOf(node);
}

void CPDFVKView::OnRebuildNode(CPDFNodeCos& node)
{
    // A collapsed node only gets new texts. An expanded one is built again and then expanded, so
    // that it looks as before.
    if (node.IsExpanded()) {
        node.BuildChildren(true);
        node.Expand();
    }
    ShowChangeOf(node);
}

void CPDFVKView::OnHexadecimal(CPDFNodeCos& node)
{
    node.SetHexMode(!node.IsHexMode());
    node.UpdateItemText();
    if (m_pSelected == &node || m_pSelected == node.GetParent())
        ShowNodeInfo(node);
}

void CPDFVKView::OnCopyCosObj(CPDFNodeCos& node)
{
    CopyEntry(node);
}

void CPDFVKView::OnPasteCosObj(CPDFNodeCos& node)
{
    const NodePtr container = &node;
    if (PasteInto(node) && container) {
        container->BuildChildren();
        ShowChangeOf(*container);
    }
}

void CPDFVKView::OnConvertIndirect(CPDFNodeCos& node)
{
    // The key and the selection test are evaluated as arguments, before ShowReplacedChild rebuilds
    // the parent's children.
    if (ConvertEntry(node))
        ShowReplacedChild(*node.GetParent(), QString(node.GetName()), IsWithin(m_pSelected, &node));
}

// The child is looked up by key after the rebuild, because a pointer to the earlier node may no
// longer be of use.
void CPDFVKView::ShowReplacedChild(CPDFNodeCos& parent, const QString& key, bool select)
{
    parent.BuildChildren();
    ShowChangeOf(parent);
    if (select)
        SelectQuietly(parent.FindChild(key));
}

/// A node's value shows in the texts of the nodes above it too.
void CPDFVKView::ShowChangeOf(CPDFNodeCos& node)
{
    for (CPDFNodeCos* holder = &node; holder != nullptr; holder = holder->GetParent())
        holder->UpdateItemText();
    // The pane is renewed when the selected node lies above or below the changed one. A change to
    // /Pages/Count renews it for a selected /Pages, but not for a selected /Outlines.
    if (m_pSelected && (IsWithin(&node, m_pSelected) || IsWithin(m_pSelected, &node)))
        ShowNodeInfo(*m_pSelected);
}
