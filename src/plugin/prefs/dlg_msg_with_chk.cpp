/*
 * Runs a warning box whose check box can switch the warning off. The caller sets the public
 * members and then calls DoModal; OnInitDialog reads them, and ends the dialog at once if the
 * warning is off. Otherwise OnOK and OnCancel go through Answer, which stores the check box before
 * closing.
 */
#include "plugin/prefs/dlg_msg_with_chk.h"

#include "plugin/prefs/warning_texts.h"
#include "plugin/shell/application.h"
#include "ui_msg_with_check.h"

#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

/// The check box sits beside YES and NO, which have access keys: it takes its first letter.
QString WithAccessKey(QString text)
{
    // Doubling comes first, or the access key's own ampersand would be doubled as well and shown
    // as a character.
    text.replace('&', "&&");
    const auto letter = std::ranges::find_if(text, [](QChar each) { return each.isLetter(); });
    if (letter != text.end())
        text.insert(letter - text.begin(), '&');
    return text;
}

DialogResult Warn(StringId id, int variant, bool yesNo)
{
    CDlgMsgWithChk box;
    box.m_nWarningID = id;
    box.m_nWarningVariant = variant;
    box.m_bYesNo = yesNo;
    return box.DoModal();
}

} // namespace

CDlgMsgWithChk::CDlgMsgWithChk(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::MsgWithCheck>())
{
    m_ui->setupUi(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    m_ui->IDC_MSG_ICON->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize));
}

// Defined here, where Ui::MsgWithCheck is complete, as unique_ptr needs it to be for deletion.
CDlgMsgWithChk::~CDlgMsgWithChk() = default;

void CDlgMsgWithChk::OnInitDialog()
{
    if (m_nWarningID != IDS_NONE) {
        // Comes before the switched-off test, since the answer of a skipped warning depends on
        // this default.
        if (const std::optional<DefaultAnswer> answer = DefaultAnswerOf(m_nWarningID, m_nWarningVariant))
            m_bDefaultYes = *answer == DefaultAnswer::Yes;
        if (!theApp.IsWarningEnabled(m_nWarningID, m_nWarningVariant)) {
            EndDialog(m_bDefaultYes ? IDOK : IDCANCEL);
            return;
        }
        m_strMessage = WarningText(m_nWarningID);
    }
    m_ui->IDC_MSG_ICON->setVisible(m_bShowIcon);
    m_ui->IDC_MSG_TEXT->setText(m_strMessage);
    m_ui->IDC_MSG_CHECK->setText(WithAccessKey(m_strCheckText));
    m_ui->IDC_MSG_CHECK->setChecked(m_bChecked);
    m_ui->IDC_MSG_CHECK->setVisible(m_bShowCheck);

    QPushButton* const yes = m_ui->buttons->button(QDialogButtonBox::Ok);
    QPushButton* const no = m_ui->buttons->button(QDialogButtonBox::Cancel);
    yes->setText(m_bYesNo ? "&YES" : "OK");
    no->setText("&NO");
    no->setVisible(m_bYesNo);
    // With OK alone, that button is preferred whatever m_bDefaultYes says, as the other is hidden.
    QPushButton* const preferred = m_bYesNo && !m_bDefaultYes ? no : yes;
    preferred->setDefault(true);
    preferred->setFocus();
}

void CDlgMsgWithChk::OnOK()
{
    Answer(m_bYesNo ? IDYES : IDOK);
}

void CDlgMsgWithChk::OnCancel()
{
    Answer(m_bYesNo ? IDNO : IDCANCEL);
}

void CDlgMsgWithChk::Answer(DialogResult result)
{
    m_bChecked = m_ui->IDC_MSG_CHECK->isChecked();
    // Saved for either answer, so a checked box switches the warning off even when the user says
    // NO.
    if (m_nWarningID != IDS_NONE)
        theApp.SetWarningEnabled(m_nWarningID, m_nWarningVariant, !m_bChecked);
    EndDialog(result);
}

void ShowWarning(StringId id, int variant)
{
    Warn(id, variant, false);
}

bool AskToContinue(StringId id, int variant)
{
    // A skipped warning gives IDOK or IDCANCEL, so comparing with IDNO lets it count as consent.
    return Warn(id, variant, true) != IDNO;
}

bool AskToReEdit(StringId id, int variant)
{
    // Here a skipped warning must not count as YES, so only IDYES will do.
    return Warn(id, variant, true) == IDYES;
}
