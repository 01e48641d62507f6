// The operations of the nodes that ask the user.

#include "plugin/editors/dlg_create_cos_obj.h"
#include "plugin/editors/dlg_edit_cos_obj_simple.h"
#include "plugin/editors/dlg_edit_flats.h"
#include "plugin/editors/stream/dlg_edit_cos_stream.h"
#include "plugin/model/array_nodes.h"
#include "plugin/model/builders.h"
#include "plugin/model/container_nodes.h"
#include "plugin/model/cos_values.h"
#include "plugin/model/scalar_nodes.h"
#include "plugin/model/xobject_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/platform/owned.h"
#include "plugin/platform/wait_cursor.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_utils.h"
#include "plugin/util/text.h"

namespace {

// For a value that takes the place of the node's own, so that an indirect object is replaced by an
// indirect one.
Placement PlacementOf(const CPDFNodeCos& node)
{
    return node.IsIndirect() ? Placement::Indirect : Placement::Direct;
}

/// The dialog already holds the value.
bool AskForValue(CDlgEditCosObjSimple& dialog, const CPDFNodeCos& node)
{
    dialog.m_nType = node.GetCosType();
    dialog.m_strName = node.GetName();
    return dialog.DoModal() == IDOK;
}

/// A document without file or window, of one page, to build in what is shown and never saved.
class ScratchDoc {
public:
    ScratchDoc() : m_doc(PDModel::CreateDoc())
    {
        constexpr FixedRect kPageBox{.top = FixedFromInt(100), .right = FixedFromInt(100)};
        constexpr std::int32_t kAtFront = -1;
        // When a constructor throws, the destructor does not run, so the document has to be closed
        // here before the error goes on.
        try {
            const OwnedPage page(PDModel::CreatePage(m_doc, kAtFront, kPageBox));
        } catch (...) {
            Discard();
            throw;
        }
    }
    ~ScratchDoc() { Discard(); }
    ScratchDoc(const ScratchDoc&) = delete;
    ScratchDoc& operator=(const ScratchDoc&) = delete;

    CosDoc GetCosDoc() const { return PDModel::CosDocOf(m_doc); }

private:
    /// Closing it asks nothing.
    void Discard() const
    {
        // The destructor calls this too, and no error may leave it. The flags have to be cleared
        // before the close, while the document still exists.
        Attempt([this] {
            PDModel::ClearDocFlags(m_doc, DOC_NEEDS_SAVE | DOC_IS_MODIFIED);
            PDModel::CloseDoc(m_doc);
        });
    }

    DocRef m_doc;
};

// A free key needs no question. Callers ask before they make the value, so a refusal leaves no
// unused object behind.
bool MayTakeKey(CosObj dict, Atom key)
{
    return IsNull(Cos::DictGet(dict, key))
           || AfxMessageBox("Entry Name Already exist in Dictionary\n\nDo you wish to replace it?",
                            MessageIcon::Exclamation, MessageButtons::YesNo)
                  == IDYES;
}

std::optional<CosObj> CreateEntryValue(CosDoc doc, const STREAMPARAMS& params)
{
    const std::optional<CosObj> value = CreateCosObject(doc, params);
    // For a container the entered number is not its value but goes to AddPlaceholders.
    if (value && (params.m_nType == ObjectKind::Dict || params.m_nType == ObjectKind::Array))
        CPDFNodeCos::AddPlaceholders(*value, params.m_nValue);
    return value;
}

bool IsHeld(Modifiers key)
{
    return (AcroView::ModifierKeys() & key) != 0;
}

bool IsPageContents(const CPDFNodeCos& stream)
{
    const CPDFNodeCos* entry = &stream;
    // /Contents is either one stream or an array of them. In an array the stream goes by its
    // place, so the key has to be read one level up.
    if (entry->GetParent() != nullptr && entry->GetParent()->GetCosType() == CosType::Array)
        entry = entry->GetParent();
    // The owner must be a page, because other dictionaries use the key differently; in an
    // annotation it is the note's text.
    return entry->GetName() == u"Contents" && entry->GetParent() != nullptr
           && entry->GetParent()->GetNodeClassName() == u"Page";
}

/// Ctrl turns the preference round.
bool OpensAsText(const CPDFNodeStream& stream)
{
    // The comparison works as an exclusive or: preference on and Ctrl held gives false, and either
    // one alone gives true.
    if (IsPageContents(stream))
        return g_forceTextContent != IsHeld(MODIFIER_CTRL);
    const QString subtype = GetDictName(stream.GetCosObj(), "Subtype");
    // A pattern is known by /PatternType, which is 1 or 2; GetDictInt gives 0 when the entry is
    // missing. For streams of other kinds Ctrl has no effect.
    const bool isXObject =
        subtype == u"Image" || subtype == u"Form" || GetDictInt(stream.GetCosObj(), "PatternType") != 0;
    return isXObject && g_forceTextXObject != IsHeld(MODIFIER_CTRL);
}

} // namespace

bool CPDFNodeBool::Edit()
{
    CDlgEditCosObjSimple dialog;
    dialog.m_bValue = Cos::BooleanValue(GetCosObj());
    // The new object is made only after OK, so a cancelled dialog leaves nothing behind in the
    // document. The other simple editors keep to this too.
    return AskForValue(dialog, *this)
           && ReplaceValue(Cos::NewBoolean(GetCosDoc(), PlacementOf(*this), dialog.m_bValue));
}

bool CPDFNodeInteger::Edit()
{
    CDlgEditCosObjSimple dialog;
    dialog.m_nValue = Cos::IntegerValue(GetCosObj());
    // Beyond 32 bits the dialog shows the file's decimal spelling; what the user enters must fit.
    dialog.m_strValue = GetNumberSpelling(GetCosObj());
    // The hex option starts out set only for a number within 32 bits, for which the spelling is
    // empty.
    dialog.m_bOption = IsHexMode() && dialog.m_strValue.isEmpty();
    if (!AskForValue(dialog, *this))
        return false;
    // Hex is only a way of showing the number, so it is taken over even when the number itself
    // stays the same.
    SetHexMode(dialog.m_bOption);
    UpdateItemText();
    // An unchanged number is not written back. Otherwise OK on a number beyond 32 bits would put
    // the 32-bit m_nValue in its place.
    return !dialog.m_bChanged || ReplaceValue(Cos::NewInteger(GetCosDoc(), PlacementOf(*this), dialog.m_nValue));
}

bool CPDFNodeAnnotFlags::Edit()
{
    CDlgEditFlats dialog;
    dialog.m_nFlags = Cos::IntegerValue(GetCosObj());
    return dialog.DoModal() == IDOK && ReplaceValue(Cos::NewInteger(GetCosDoc(), PlacementOf(*this), dialog.m_nFlags));
}

bool CPDFNodeFixed::Edit()
{
    CDlgEditCosObjSimple dialog;
    // By way of the text, so that the dialog rounds the number just as the tree does.
    dialog.m_dValue = GetValueText().toDouble();
    // Fixed has 16 bits for the fraction, so what is entered is kept only to steps of 1/65536.
    return AskForValue(dialog, *this)
           && ReplaceValue(Cos::NewFixed(GetCosDoc(), PlacementOf(*this), AcroSupport::FloatToFixed(dialog.m_dValue)));
}

bool CPDFNodeName::Edit()
{
    CDlgEditCosObjSimple dialog;
    dialog.m_strValue = TextOf(Cos::NameValue(GetCosObj()));
    return AskForValue(dialog, *this)
           && ReplaceValue(Cos::NewName(GetCosDoc(), PlacementOf(*this), AtomOf(dialog.m_strValue)));
}

bool CPDFNodeString::Edit()
{
    // Read before the dialog opens, because the country and language are not passed to it and have
    // to be carried over to the new string below.
    const CosStringText old = GetCosStringText(GetCosObj());
    const bool hex = IsHexMode();
    // The user is asked before the dialog appears, and not at all when editing in hex.
    if (!hex && old.script != Script::Roman && !AskToContinue(IDS_WARN_UNICODE_CHAR_LOSS, kStringVariant))
        return false;

    CDlgEditCosObjSimple dialog;
    dialog.m_strValue = GetValueText();
    dialog.m_bOption = old.isUnicode;
    dialog.m_bHexText = hex;
    if (!AskForValue(dialog, *this))
        return false;
    return ReplaceValue(NewCosString(GetCosDoc(), {.m_nType = ObjectKind::String,
                                                   .m_bIndirect = IsIndirect(),
                                                   .m_strText = dialog.m_strValue,
                                                   .m_bHex = hex,
                                                   .m_bUnicode = dialog.m_bOption,
                                                   .m_nCountry = old.country,
                                                   .m_nLanguage = old.language}));
}

bool CPDFNodeStream::Edit()
{
    if (!CanModify())
        return false;
    CDlgEditCosStream dialog(*this);
    dialog.m_strNodeName = GetName();
    dialog.m_bShowAsText = OpensAsText(*this);
    if (dialog.DoModal() != IDOK)
        return false;

    // The working stream is owned here until the document has taken it. If the replacement fails,
    // stream still owns it and disposes of it on return; releasing it any earlier would leave it
    // ownerless in that case.
    TempCosObj stream = dialog.TakeWorkingStream();
    if (!ReplaceValue(stream.Get()))
        return false;
    stream.Release();
    // The child nodes were built from the old stream's dictionary, so they are made anew.
    BuildChildren(true);
    return true;
}

void CPDFNodeContentArray::ViewCombined() const
{
    const CWaitCursor wait;
    // The order of these locals matters, since they are destroyed in reverse: the dialog goes
    // first, then the node, then the form, and the document that holds the form is closed last.
    const ScratchDoc scratch;
    const TempCosObj form = BuildCombinedForm(scratch.GetCosDoc());
    if (IsNull(form.Get())) {
        AfxMessageBox("The content streams are too large to be combined.", MessageIcon::Stop);
        return;
    }
    const CPDFNodeXObject node(form.Get());
    CDlgEditCosStream dialog(node);
    dialog.m_strNodeName = GetName();
    // The name comes from the document of this array, since the form lives in the scratch
    // document, which has no file.
    dialog.m_strDocName = GetDocFileName(PDModel::DocOfCosDoc(GetCosDoc()));
    dialog.m_bShowAsText = g_forceTextContent != IsHeld(MODIFIER_CTRL);
    dialog.m_bReadOnly = true;
    dialog.DoModal();
}

bool CPDFNodeContentArray::AddEntry()
{
    if (!IsHeld(MODIFIER_SHIFT))
        return CPDFNodeArray::AddEntry();
    ViewCombined();
    // Nothing was added, so the caller must not take this for a change.
    return false;
}

bool CPDFNodeDict::AddEntry()
{
    DlgCreateCosObj dialog;
    dialog.m_strTitleName = GetName().isEmpty() ? GetTypeLabel() : GetName();
    const STREAMPARAMS& params = dialog.m_params;
    // The dialog lives outside the loop, so after a refused key or a value that could not be made
    // it opens again with m_params as entered.
    while (dialog.DoModal() == IDOK) {
        const Atom key = AtomOf(params.m_strKey);
        if (!MayTakeKey(GetCosObj(), key))
            continue;
        const std::optional<CosObj> value = CreateEntryValue(GetCosDoc(), params);
        if (!value)
            continue;

        // The old node and its place are looked up while the tree still matches the dictionary. It
        // must be deleted before the new one is shown, or two children would have the same key and
        // the index would be off by one.
        const CPDFNodeCos* const replaced = GetChild(params.m_strKey);
        const int index = GetChildIndex(replaced);
        Cos::DictPut(GetCosObj(), key, *value);
        DeleteChild(replaced);
        ShowNewEntry(*value, params.m_strKey, index, params.m_bHex);
        return true;
    }
    return false;
}

bool CPDFNodeArray::AddEntry()
{
    DlgCreateCosObj dialog;
    dialog.m_bArrayMode = true;
    dialog.m_nCount = Cos::ArrayLength(GetCosObj());
    dialog.m_strTitleName = GetName();
    const STREAMPARAMS& params = dialog.m_params;
    while (dialog.DoModal() == IDOK) {
        const std::optional<CosObj> value = CreateEntryValue(GetCosDoc(), params);
        if (!value)
            continue;

        // The children have to exist before the array changes. Built afterwards they would already
        // include the new value, and ShowNewEntry would add a second node for it.
        EnsureChildren();
        if (dialog.m_bReplace) {
            Cos::ArrayPut(GetCosObj(), params.m_nIndex, *value);
            if (!IsCut()) // Else the children are reconciled.
                DeleteChild(GetChildAt(params.m_nIndex));
        } else {
            Cos::ArrayInsert(GetCosObj(), params.m_nIndex, *value);
        }
        ShowNewEntry(*value, params.m_strKey, params.m_nIndex, params.m_bHex);
        // Inserting at 1 into three entries moves the old 1 and 2 to 2 and 3, so the nodes behind
        // the new one need new numbers.
        RenumberChildren();
        return true;
    }
    return false;
}

void CPDFNodeContainer::ShowNewEntry(CosObj value, const QString& key, int index, bool hex)
{
    CPDFNodeCos* child = nullptr;
    // A cut list is built again from the object instead of being patched by position. The new
    // entry may then have no node, which is why child is checked for null below.
    if (IsCut()) {
        BuildChildren();
        child = FindChild(key);
    } else {
        std::unique_ptr<CPDFNodeCos> made = MakeChild(value, key);
        // The plain pointer is taken before the move, which leaves made empty; from then on the
        // container owns the node.
        child = made.get();
        AddChild(std::move(made), index);
    }
    if (child != nullptr && hex) {
        child->SetHexMode(true);
        child->UpdateItemText();
    }
    // The container's own line is refreshed as well, since its text can depend on its entries.
    UpdateItemText();
}
