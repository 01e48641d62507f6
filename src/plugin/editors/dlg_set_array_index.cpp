#include "plugin/editors/dlg_set_array_index.h"

#include "plugin/platform/frames.h"
#include "ui_set_array_index.h"

#include <QPushButton>

CDlgSetArrayIndex::CDlgSetArrayIndex(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::SetArrayIndex>())
{
    m_ui->setupUi(this);
    Connect(m_ui->IDC_INDEX, &QComboBox::currentIndexChanged, this, &CDlgSetArrayIndex::OnIndexChange);
}

CDlgSetArrayIndex::~CDlgSetArrayIndex() = default;

void CDlgSetArrayIndex::OnInitDialog()
{
    QStringList positions;
    for (std::int32_t i = 0; i < m_nCount; ++i)
        positions << QString::number(i);
    m_ui->IDC_INDEX->clear();
    m_ui->IDC_INDEX->addItems(positions << "EOL");
    m_ui->IDC_INDEX->setCurrentIndex(m_nCount);
    m_ui->IDC_INDEX->setEnabled(m_nCount > 0);
    m_ui->buttons->button(QDialogButtonBox::Ok)->setFocus();
}

void CDlgSetArrayIndex::OnIndexChange()
{
    const bool atEnd = m_ui->IDC_INDEX->currentIndex() == m_nCount;
    m_ui->IDC_REPLACE->setEnabled(!atEnd);
    if (atEnd)
        m_ui->IDC_REPLACE->setChecked(false);
}

void CDlgSetArrayIndex::OnOK()
{
    m_nIndex = m_ui->IDC_INDEX->currentIndex();
    m_bReplace = m_ui->IDC_REPLACE->isChecked();
    EndDialog(IDOK);
}
