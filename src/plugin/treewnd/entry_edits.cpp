/*
 * Asks the user through dialogs and changes the document's objects under Attempt, so that a host
 * error becomes a message. Pasting and converting write through a Store, a function bound to one
 * place in a dictionary or an array. The clipboard in theApp refers to a live object instead of
 * holding a copy, so PasteInto fetches it through ClipboardObject both before and after its
 * dialogs. CanConvertEntry tests what ConvertEntry takes for granted: that the node has a parent.
 */
#include "plugin/treewnd/entry_edits.h"

#include "plugin/editors/dlg_cos_obj_copy.h"
#include "plugin/editors/dlg_edit_cos_obj_simple.h"
#include "plugin/editors/dlg_set_array_index.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/shell/application.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_utils.h"

namespace {

/// Puts a value at a certain place in a container.
using Store = std::function<void(CosObj value)>;

bool IsContainer(CosObj object)
{
    return IsA(object, CosType::Dict) || IsA(object, CosType::Array);
}

bool IsDictEntry(const CPDFNodeCos& node)
{
    return node.GetParent() != nullptr && node.GetParent()->GetCosType() == CosType::Dict;
}

/// True when the edit had none.
bool ReportErrors(const std::function<void()>& edit)
{
    const std::optional<HostError> error = Attempt(edit);
    if (error)
        AfxMessageBox(error->Text(), MessageIcon::Stop);
    return !error;
}

/// The object on the clipboard, unless it is gone with its document. The clipboard is then emptied, and the user
/// told.
std::optional<CosObj> ClipboardObject()
{
    const CosObj source = theApp.m_clipCosObj;
    // When the test itself fails, the object counts as gone.
    if (!AttemptOr(true, [&] { return IsNull(source); }))
        return source;
    theApp.m_bClipValid = false;
    AfxMessageBox("Copy Failed", MessageIcon::Stop);
    return std::nullopt;
}

/// Asks until the user names a key that is free or that may be replaced, and that is not the refused one.
std::optional<QString> AskForKey(CosObj dict, const QString& caption, const QString& suggestion, Atom refused)
{
    CDlgEditCosObjSimple dialog;
    dialog.m_nType = CosType::Name;
    dialog.m_strLabel = caption;
    dialog.m_strValue = suggestion;
    dialog.m_bForce = true;
    while (dialog.DoModal() == IDOK) {
        const Atom key = AtomOf(dialog.m_strValue);
        // For a rename the refused key is the present one. A refusal, like a No below, shows the
        // dialog again.
        if (key == refused) {
            AfxMessageBox("Please Enter a New Node Name");
        } else if (!Cos::DictKnown(dict, key)
                   || AfxMessageBox("Entry Name Already exist in Dictionary\n\nDo you wish to replace it?",
                                    MessageIcon::Exclamation, MessageButtons::YesNo)
                          == IDYES) {
            return dialog.m_strValue;
        }
    }
    return std::nullopt;
}

std::optional<CopyDepth> AskForCopyDepth(CosObj source, bool sameDocument)
{
    // There is a choice only within one document, and for an object that is indirect or can
    // contain indirect ones; otherwise the copy is made without asking.
    if (!sameDocument || !(Cos::IsIndirect(source) || IsContainer(source)))
        return CopyDepth::CopyIndirect;

    CDlgCosObjCopy dialog;
    if (Cos::IsIndirect(source))
        dialog.m_strMessage = "Source Cos Object is Indirect";
    return dialog.DoModal() == IDOK ? std::optional(dialog.m_nCopyMode) : std::nullopt;
}

/// Empty when the user cancels.
Store AskForPlace(CosObj container, const QString& suggestedKey)
{
    if (IsA(container, CosType::Dict)) {
        const std::optional<QString> key = AskForKey(container, "New Dictionary Value Name", suggestedKey, Atom::None);
        return key ? std::bind_front(Cos::DictPut, container, AtomOf(*key)) : Store();
    }

    CDlgSetArrayIndex dialog;
    dialog.m_nCount = Cos::ArrayLength(container);
    if (dialog.DoModal() != IDOK)
        return {};
    return std::bind_front(dialog.m_bReplace ? Cos::ArrayPut : Cos::ArrayInsert, container, dialog.m_nIndex);
}

Store PlaceOf(const CPDFNodeCos& node)
{
    const CPDFNodeCos& parent = *node.GetParent();
    if (IsDictEntry(node))
        return std::bind_front(Cos::DictPut, parent.GetCosObj(), AtomOf(node.GetName()));
    // The node's index among its siblings serves as the array index, so the tree must still match
    // the array.
    return std::bind_front(Cos::ArrayPut, parent.GetCosObj(), parent.GetChildIndex(&node));
}

/// The new object is destroyed when it cannot be stored.
void StoreNew(const Store& store, CosObj newObject)
{
    TempCosObj owned(newObject);
    store(newObject);
    // Reached only when the store has succeeded; the container then holds the object, and
    // destroying it here would leave a dead entry.
    owned.Release();
}

} // namespace

bool CanRenameEntry(const CPDFNodeCos& node)
{
    // Renaming removes the old key, so the entry must be deletable as well as its dictionary
    // modifiable.
    return IsDictEntry(node) && node.GetParent()->CanModify() && node.CanDelete();
}

std::optional<QString> RenameEntry(const CPDFNodeCos& node)
{
    if (!IsDictEntry(node)) {
        AfxMessageBox("Object is not a Dictionary", MessageIcon::Stop);
        return std::nullopt;
    }

    const CosObj dict = node.GetParent()->GetCosObj();
    // A copy: the tree may be rebuilt while the dialog waits.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const QString oldName = node.GetName();
    // Filled in as the last step of the edit, so that a cancel or an error returns nothing.
    std::optional<QString> renamedTo;
    ReportErrors([&] {
        const Atom oldKey = AtomOf(oldName);
        if (const std::optional<QString> newName = AskForKey(dict, "Enter New Name", oldName, oldKey)) {
            // The very object moves, so nothing in it or below it can change on the way.
            Cos::DictPut(dict, AtomOf(*newName), Cos::DictGet(dict, oldKey));
            // Comes after the put, so a failed put leaves the old entry in place. AskForKey has
            // refused oldKey itself; otherwise this would remove the value just stored.
            Cos::DictRemove(dict, oldKey);
            renamedTo = newName;
        }
    });
    return renamedTo;
}

void CopyEntry(const CPDFNodeCos& node)
{
    theApp.m_clipCosDoc = node.GetCosDoc();
    theApp.m_clipCosObj = node.GetCosObj();
    // An array element has no key to suggest when it is pasted.
    theApp.m_clipKey = IsDictEntry(node) ? node.GetName() : QString();
    theApp.m_bClipValid = true;
}

bool CanPasteInto(const CPDFNodeCos& node)
{
    return node.CanPaste() && node.CanAdd() && theApp.m_bClipValid;
}

bool PasteInto(const CPDFNodeCos& node)
{
    const std::optional<CosObj> copied = ClipboardObject();
    if (!copied)
        return false;

    // Read before the dialogs, after which the node may no longer exist.
    const CosObj container = node.GetCosObj();
    const CosDoc doc = node.GetCosDoc();
    bool pasted = false;
    ReportErrors([&] {
        const std::optional<CopyDepth> depth = AskForCopyDepth(*copied, theApp.m_clipCosDoc == doc);
        const Store store = depth ? AskForPlace(container, theApp.m_clipKey) : Store();
        if (!store)
            return;
        // Its document may have closed while the dialogs were up.
        const std::optional<CosObj> source = ClipboardObject();
        if (!source)
            return;
        // A shared object goes in as it is and must not pass through StoreNew, which would destroy
        // the original if the store failed.
        if (depth == CopyDepth::ShareIndirect && Cos::IsIndirect(*source))
            store(*source);
        else
            StoreNew(store, Cos::Copy(*source, doc, *depth));
        pasted = true;
    });
    return pasted;
}

bool CanConvertEntry(const CPDFNodeCos& node)
{
    // PDF requires a stream to be indirect and its dictionary to be direct, so neither can be
    // converted.
    const CPDFNodeCos* const parent = node.GetParent();
    return parent != nullptr && parent->GetCosType() != CosType::Stream && node.GetCosType() != CosType::Null
           && node.GetCosType() != CosType::Stream && (node.CanDelete() || node.CanModify());
}

bool ConvertEntry(const CPDFNodeCos& node)
{
    CosObj converted;
    if (const std::optional<HostError> error =
            Attempt([&] { converted = DuplicateWithIndirection(node.GetCosObj()); })) {
        AfxMessageBox("Indirect Reference Copy Failue\n\n" + error->Text(), MessageIcon::Exclamation);
        return false;
    }
    // PlaceOf runs inside the edit too, so that its errors are reported as well.
    return ReportErrors([&] { StoreNew(PlaceOf(node), converted); });
}
