// The commands of the stream editor that change its working stream, and its two ends.
#include "plugin/editors/dlg_stream_advanced.h"
#include "plugin/editors/stream/data_files.h"
#include "plugin/editors/stream/dlg_edit_cos_stream.h"
#include "plugin/editors/stream/dlg_stream_data_edit.h"
#include "plugin/platform/files.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/platform/wait_cursor.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/util/text.h"

#include <QScopeGuard>

void CDlgEditCosStream::OnEdit()
{
    if (!AskToContinue(IDS_WARN_STREAM_EDIT))
        return;

    if (m_working.Params().m_nSource != SOURCE_LOCAL) {
        EditInternally(false);
    } else if (m_working.Data().state == DataState::Cut) {
        ShowWarning(IDS_WARN_DATA_TOO_LARGE_EDIT);
        EditInternally(false);
    } else if (HasExternalEditor(m_nViewMode)) {
        // The checks below are the text editor's own: another program is given the bytes as they are.
        EditExternally();
    } else {
        EditInternally(AllowsTextEditing());
    }
}

bool CDlgEditCosStream::AllowsTextEditing() const
{
    if (m_nViewMode == STREAMVIEW_HEX || m_working.Data().isUnicode)
        return true;
    switch (ClassifyText(m_working.Data().Content())) {
    case TextClass::Printable: break;
    case TextClass::HasControlByte: return AskToContinue(IDS_WARN_NON_PRINTABLE);
    case TextClass::HasZeroByte:
        AfxMessageBox("Stream Data Contains an embedded null character.  \nText Editor will be disabled",
                      MessageIcon::Exclamation);
        return false;
    }
    return true;
}

void CDlgEditCosStream::EditInternally(bool editable)
{
    const StreamData& data = m_working.Data();
    CDlgStreamDataEdit editor;
    editor.resize(size());
    editor.m_bEditable = editable;
    editor.m_bUnicode = data.isUnicode;
    editor.m_form = FormOfView(m_nViewMode, data);
    editor.m_strText = m_working.Params().m_nSource == SOURCE_LOCAL
                           ? DataToText(data, editor.m_form, m_nHexBytesPerLine)
                           : DataSourceText(m_working.Params());
    if (editor.DoModal() != IDOK)
        return;
    m_working.SetData(TextToData(editor.m_strText, editor.m_form, editor.m_bUnicode, data));
    TakeEdit(editor.m_bRecreate);
}

void CDlgEditCosStream::EditExternally()
{
    const std::string_view content = m_working.Data().Content();
    const std::optional<QByteArray> edited = [&] {
        // As this dialog is modal, no window takes input then, and all of them are still painted.
        setEnabled(false);
        const auto enable = qScopeGuard([this] { setEnabled(true); });
        return EditStreamDataExternally(m_nViewMode, content);
    }();
    if (!edited || BytesOf(*edited) == content)
        return;
    m_working.SetContent(*edited);
    TakeEdit(true);
}

/// When the stream cannot be built, the edit stays for the user to try other filters with it.
void CDlgEditCosStream::TakeEdit(bool recreate)
{
    if (recreate && RebuildStream())
        ShowNewStream();
    else
        ShowNewData();
}

void CDlgEditCosStream::OnLoadFromFile()
{
    const std::optional<QString> path = AskForFileToOpen({kAllFiles});
    if (!path)
        return;
    const CWaitCursor wait;
    if (const std::optional<QByteArray> bytes = ReadDataFile(*path)) {
        m_working.SetContent(*bytes);
        ShowNewData();
    }
}

void CDlgEditCosStream::OnAdvanced()
{
    STREAMPARAMS params = m_working.Params();
    CDlgStreamAdvanced dialog;
    dialog.m_pParams = &params;
    if (dialog.DoModal() != IDOK)
        return;
    m_working.SetParams(params);
    RefreshStreamView();
}

void CDlgEditCosStream::OnCreate()
{
    if (RebuildStream())
        ShowNewStream();
}

bool CDlgEditCosStream::RebuildStream()
{
    const CWaitCursor wait;
    bool built = false;
    AlertOnError([&] { built = m_working.Rebuild(); });
    return built;
}

void CDlgEditCosStream::OnRevert()
{
    const CWaitCursor wait;
    if (m_working.Revert())
        ShowNewStream();
    else
        AfxMessageBox("Data Extraction Failure");
}

void CDlgEditCosStream::OnOK()
{
    if (m_working.IsCurrent() || RebuildStream())
        EndDialog(m_working.IsChanged() ? IDOK : IDCANCEL);
}

void CDlgEditCosStream::OnCancel()
{
    // The close box still works while an external editor has the dialog disabled.
    if (isEnabled())
        EndDialog(IDCANCEL);
}
