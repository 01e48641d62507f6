#include "plugin/editors/stream/dlg_save_as_type.h"

#include "plugin/platform/frames.h"
#include "ui_save_stream_as.h"

CDlgSaveAsType::CDlgSaveAsType(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::SaveStreamAs>())
{
    m_ui->setupUi(this);
    for (int form = EXPORT_DECODED; QAbstractButton* const button : m_ui->formats->buttons())
        m_ui->formats->setId(button, form++);
    for (const QRadioButton* const button : {m_ui->IDC_DECODED, m_ui->IDC_HEX, m_ui->IDC_JS_ICON})
        Connect(button, &QRadioButton::clicked, this, &CDlgSaveAsType::OnFormat);
    Connect(m_ui->IDC_FORMATTED, &QCheckBox::clicked, this, &CDlgSaveAsType::OnFormatted);
}

CDlgSaveAsType::~CDlgSaveAsType() = default;

void CDlgSaveAsType::OnInitDialog()
{
    m_ui->IDC_JS_ICON->setEnabled(!m_bNoRender);
}

void CDlgSaveAsType::OnFormat()
{
    m_ui->IDC_FORMATTED->setEnabled(m_ui->IDC_HEX->isChecked());
    m_ui->IDC_USE_MASK->setEnabled(m_ui->IDC_JS_ICON->isChecked());
    OnFormatted();
}

void CDlgSaveAsType::OnFormatted()
{
    m_ui->IDC_ADDRESSES->setEnabled(m_ui->IDC_FORMATTED->isEnabled() && m_ui->IDC_FORMATTED->isChecked());
}

void CDlgSaveAsType::OnOK()
{
    m_nFormat = static_cast<ExportForm>(m_ui->formats->checkedId());
    m_bFormatted = m_ui->IDC_FORMATTED->isChecked();
    m_bAddresses = m_bFormatted && m_ui->IDC_ADDRESSES->isChecked();
    m_bUseMask = m_ui->IDC_USE_MASK->isChecked();
    EndDialog(IDOK);
}
