#include "plugin/editors/dlg_edit_cos_obj_simple.h"

#include "plugin/editors/input_checks.h"
#include "plugin/model/builders.h"
#include "plugin/platform/frames.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/util/text.h"
#include "ui_cos_obj_value.h"

#include <QFontDatabase>
#include <QPushButton>

namespace {

const Refusal kBadInteger{"Bad Integer Format", MessageIcon::Exclamation};
const Refusal kBadFixed{"Bad Fixed Format", MessageIcon::Exclamation};
const Refusal kBreakInName{"Name cannot contain tab, linefeed, or carriage returns.", MessageIcon::Exclamation};

QString TypeWord(CosType type)
{
    switch (type) {
    case CosType::Null: return "Null Value";
    case CosType::Integer: return "Integer Value";
    case CosType::Fixed: return "Fixed Value";
    case CosType::Boolean: return "Boolean Value";
    case CosType::Name: return "Name Value";
    case CosType::String: return "String Value";
    default: return "Unknown Value";
    }
}

template <typename Value>
bool Take(const std::optional<Value>& input, Value& member)
{
    member = input.value_or(member);
    return input.has_value();
}

} // namespace

CDlgEditCosObjSimple::CDlgEditCosObjSimple(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::CosObjValue>())
{
    m_ui->setupUi(this);
    Connect(m_ui->IDC_BOOLEAN, &QCheckBox::clicked, this, &CDlgEditCosObjSimple::OnBooleanValue);
    Connect(m_ui->IDC_OPTION, &QCheckBox::clicked, this, &CDlgEditCosObjSimple::OnHexadecimal);
}

CDlgEditCosObjSimple::~CDlgEditCosObjSimple() = default;

void CDlgEditCosObjSimple::OnInitDialog()
{
    const bool isString = m_nType == CosType::String;
    setWindowTitle(Caption());
    m_ui->IDC_VALUE->setVisible(!isString && m_nType != CosType::Boolean);
    m_ui->IDC_BOOLEAN->setVisible(m_nType == CosType::Boolean);
    m_ui->IDC_STRING->setVisible(isString);
    m_ui->IDC_OPTION->setVisible(isString || m_nType == CosType::Integer);
    m_ui->IDC_OPTION->setText(isString ? "&Unicode" : "&Hexadecimal");
    m_ui->IDC_OPTION->setChecked(m_bOption);
    m_bOptionChanged = false;
    if (!isString)
        setMaximumHeight(sizeHint().height());

    ShowValue().setFocus();
    m_ui->IDC_VALUE->selectAll();
}

QString CDlgEditCosObjSimple::Caption() const
{
    if (!m_strLabel.isEmpty())
        return m_strLabel;
    return m_strName.isEmpty() ? "Edit " + TypeWord(m_nType) : Format("%s - Edit %s", m_strName, TypeWord(m_nType));
}

/// Answers the control that is to have the focus.
QWidget& CDlgEditCosObjSimple::ShowValue()
{
    QLineEdit& edit = *m_ui->IDC_VALUE;
    switch (m_nType) {
    case CosType::Integer:
        edit.setText(m_strValue.isEmpty() ? IntegerText(m_nValue, m_bOption) : m_strValue);
        return edit;
    case CosType::Fixed: edit.setText(Format("%8.5f", m_dValue)); return edit;
    case CosType::Name: edit.setText(m_strValue); return edit;
    case CosType::Boolean:
        m_ui->IDC_BOOLEAN->setChecked(m_bValue);
        OnBooleanValue();
        return *m_ui->IDC_BOOLEAN;
    case CosType::String:
        if (m_bHexText)
            m_ui->IDC_STRING->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_ui->IDC_STRING->SetExactText(m_strValue);
        return *m_ui->IDC_STRING;
    default: edit.setEnabled(false); return *m_ui->buttons->button(QDialogButtonBox::Cancel);
    }
}

void CDlgEditCosObjSimple::OnBooleanValue()
{
    m_ui->IDC_BOOLEAN->setText(BooleanText(m_ui->IDC_BOOLEAN->isChecked()));
}

void CDlgEditCosObjSimple::OnHexadecimal()
{
    m_bOptionChanged = true;
    QLineEdit& edit = *m_ui->IDC_VALUE;
    const bool toHex = m_ui->IDC_OPTION->isChecked();
    if (m_nType != CosType::Integer || SwitchBase(edit, toHex))
        return;
    if (IsHexInput(edit.text(), !toHex)) {
        SelectHexFault(edit);
    } else {
        m_ui->IDC_OPTION->setChecked(!toHex);
        Refuse(edit, kBadInteger);
    }
}

void CDlgEditCosObjSimple::OnOK()
{
    m_bOption = m_ui->IDC_OPTION->isChecked();
    m_bChanged =
        m_bForce || m_nType == CosType::Boolean || m_ui->IDC_VALUE->isModified() || m_ui->IDC_STRING->IsModified();
    if (!m_bChanged && !m_bOptionChanged)
        EndDialog(IDCANCEL);
    else if (TakeValue())
        EndDialog(IDOK);
}

bool CDlgEditCosObjSimple::TakeValue()
{
    switch (m_nType) {
    case CosType::Integer: return Take(ReadInteger(*m_ui->IDC_VALUE, m_bOption, kBadInteger), m_nValue);
    case CosType::Fixed: return Take(ReadFixed(*m_ui->IDC_VALUE, kBadFixed), m_dValue);
    case CosType::Boolean: m_bValue = m_ui->IDC_BOOLEAN->isChecked(); return true;
    case CosType::Name: return TakeName();
    case CosType::String: return TakeString();
    default: return true;
    }
}

bool CDlgEditCosObjSimple::TakeName()
{
    m_strValue = m_ui->IDC_VALUE->text();
    m_ui->IDC_VALUE->setFocus();
    if (m_strValue.isEmpty())
        return !AskToReEdit(IDS_WARN_EMPTY_NAME_VALUE, kEditVariant);
    return CheckName(*m_ui->IDC_VALUE, kBreakInName);
}

bool CDlgEditCosObjSimple::TakeString()
{
    m_strValue = m_ui->IDC_STRING->ExactText();
    const bool mayLoseCharacters =
        !m_bOption && !m_strValue.isEmpty()
        && (m_bOptionChanged || (!m_bHexText && !CanEncode(m_strValue, NarrowEncoding::PdfDoc)));
    if (mayLoseCharacters && !AskToContinue(IDS_WARN_UNICODE_TO_ANSI, kStringVariant))
        return false;
    return !m_bHexText || CheckHexData(*m_ui->IDC_STRING, m_bOption);
}
