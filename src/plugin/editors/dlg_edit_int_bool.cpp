#include "plugin/editors/dlg_edit_int_bool.h"

#include "plugin/editors/input_checks.h"
#include "plugin/platform/frames.h"
#include "ui_filter_parameter.h"

CDlgEditIntBool::CDlgEditIntBool(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::FilterParameter>())
{
    m_ui->setupUi(this);
    Connect(m_ui->IDC_TYPE, &QComboBox::currentIndexChanged, this, &CDlgEditIntBool::OnTypeChange);
}

CDlgEditIntBool::~CDlgEditIntBool() = default;

void CDlgEditIntBool::OnInitDialog()
{
    m_ui->IDC_NAME->setText(m_param.m_strName);
    m_ui->IDC_VALUE->setText(QString::number(m_param.m_nValue));
    m_ui->IDC_VALUE->selectAll();
    m_ui->IDC_TYPE->setCurrentIndex(m_param.m_nType == ParamType::Boolean ? 1 : 0);
    m_ui->IDC_NAME->setEnabled(!m_bExisting);
    m_ui->IDC_TYPE->setEnabled(!m_bExisting);
    ShowFieldForType();
    m_ui->valueLabel->buddy()->setFocus();
}

void CDlgEditIntBool::OnTypeChange()
{
    const bool nonZero = ParseDecimal(m_ui->IDC_VALUE->text()).value_or(0) != 0;
    if (IsBoolean())
        m_ui->IDC_BOOLEAN->setChecked(nonZero);
    else if (m_ui->IDC_BOOLEAN->isChecked() != nonZero)
        m_ui->IDC_VALUE->setText(nonZero ? "0" : "1");
    ShowFieldForType();
}

void CDlgEditIntBool::OnOK()
{
    const QString name = m_ui->IDC_NAME->text();
    if (name.isEmpty() || (!IsBoolean() && m_ui->IDC_VALUE->text().isEmpty())) {
        Refuse(name.isEmpty() ? *m_ui->IDC_NAME : *m_ui->IDC_VALUE, {"All fields must be filled out"});
        return;
    }
    bool isInteger = true;
    const std::int32_t value = IsBoolean() ? m_ui->IDC_BOOLEAN->isChecked() : m_ui->IDC_VALUE->text().toInt(&isInteger);
    if (!isInteger) {
        Refuse(*m_ui->IDC_VALUE, {"Please enter an integer.", MessageIcon::Exclamation});
    } else if (CheckNameCharacters(*m_ui->IDC_NAME, name)) {
        m_param = {name, IsBoolean() ? ParamType::Boolean : ParamType::Integer, value};
        EndDialog(IDOK);
    }
}

void CDlgEditIntBool::ShowFieldForType()
{
    m_ui->IDC_VALUE->setVisible(!IsBoolean());
    m_ui->IDC_BOOLEAN->setVisible(IsBoolean());
    m_ui->valueLabel->setBuddy(IsBoolean() ? static_cast<QWidget*>(m_ui->IDC_BOOLEAN) : m_ui->IDC_VALUE);
}

bool CDlgEditIntBool::IsBoolean() const
{
    return m_ui->IDC_TYPE->currentText() == "boolean";
}
