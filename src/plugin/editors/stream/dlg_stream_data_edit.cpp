#include "plugin/editors/stream/dlg_stream_data_edit.h"

#include "plugin/editors/input_checks.h"
#include "plugin/model/builders.h"
#include "plugin/platform/wait_cursor.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "ui_stream_data_editor.h"

#include <QFontDatabase>

namespace {

constexpr qsizetype kCutLength = kMaxTextLength - 30;

} // namespace

CDlgStreamDataEdit::CDlgStreamDataEdit(QWidget* parent)
    : CDialog(parent), m_ui(std::make_unique<Ui::StreamDataEditor>())
{
    m_ui->setupUi(this);
    m_ui->IDC_DATA->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

CDlgStreamDataEdit::~CDlgStreamDataEdit() = default;

void CDlgStreamDataEdit::OnInitDialog()
{
    LoadText();
    m_ui->IDC_DATA->setReadOnly(!m_bEditable);
    m_ui->IDC_UNICODE->setChecked(m_bUnicode);
    // The other encoding is made of the text, which here may not be all of the data.
    m_ui->IDC_UNICODE->setEnabled(m_bEditable);
    m_ui->IDC_RECREATE->setEnabled(m_bEditable);
    m_ui->IDC_DATA->setFocus();
}

void CDlgStreamDataEdit::LoadText()
{
    if (m_strText.size() > kMaxTextLength) {
        m_strText = m_strText.left(kCutLength) + "...String Too Big";
        if (std::exchange(m_bEditable, false))
            ShowWarning(IDS_WARN_DATA_WAY_TOO_LARGE);
    } else if (m_bEditable && m_form == TextForm::Unicode) {
        m_bEditable = AskToContinue(IDS_WARN_UNICODE_CHAR_LOSS);
    }

    const CWaitCursor wait;
    if (m_form == TextForm::HexDump)
        m_ui->IDC_DATA->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ui->IDC_DATA->SetExactText(m_strText);
}

void CDlgStreamDataEdit::OnOK()
{
    const bool unicode = m_ui->IDC_UNICODE->isChecked();
    if (!m_ui->IDC_DATA->IsModified() && unicode == m_bUnicode)
        return EndDialog(IDCANCEL);

    const QString text = m_ui->IDC_DATA->ExactText();
    if (!CheckText(text, unicode))
        return;
    m_strText = text;
    m_bUnicode = unicode;
    m_bRecreate = m_ui->IDC_RECREATE->isChecked();
    EndDialog(IDOK);
}

bool CDlgStreamDataEdit::CheckText(const QString& text, bool unicode)
{
    if (m_form == TextForm::HexDump)
        return CheckHexData(*m_ui->IDC_DATA, unicode);
    return unicode || m_form == TextForm::Utf8 || CanEncode(text, NarrowEncoding::Host)
           || AskToContinue(IDS_WARN_UNICODE_TO_ANSI);
}
