#include "plugin/editors/dlg_cos_obj_copy.h"

#include "ui_cos_obj_copy.h"

CDlgCosObjCopy::CDlgCosObjCopy(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::CosObjCopy>())
{
    m_ui->setupUi(this);
}

CDlgCosObjCopy::~CDlgCosObjCopy() = default;

void CDlgCosObjCopy::OnInitDialog()
{
    m_ui->IDC_MESSAGE->setText(m_strMessage);
    (m_nCopyMode == CopyDepth::CopyIndirect ? m_ui->IDC_COPY_INDIRECT : m_ui->IDC_KEEP_REFERENCES)->setChecked(true);
}

void CDlgCosObjCopy::OnOK()
{
    m_nCopyMode = m_ui->IDC_COPY_INDIRECT->isChecked() ? CopyDepth::CopyIndirect : CopyDepth::ShareIndirect;
    EndDialog(IDOK);
}
