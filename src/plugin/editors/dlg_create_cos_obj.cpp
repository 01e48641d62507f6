#include "plugin/editors/dlg_create_cos_obj.h"

#include "plugin/editors/dlg_stream_advanced.h"
#include "plugin/editors/input_checks.h"
#include "plugin/model/builders.h"
#include "plugin/model/cos_node.h"
#include "plugin/platform/frames.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/util/text.h"
#include "ui_create_pdf_object.h"

namespace {

constexpr int kHeightWithoutData = 180;
constexpr int kEndOfList = 0; ///< The index list's first item; position n is item n + 1.

const Refusal kBreakInName{"Name cannot contain tab, linefeed, or cariage returns."};

/// A control whose text is empty is hidden.
struct KindTexts {
    QString valueLabel;
    QString dataLabel;
    QString hint;
};

KindTexts TextsFor(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Null:
    case ObjectKind::Boolean: break;
    case ObjectKind::Integer: return {.valueLabel = "Integer &Value:"};
    case ObjectKind::Fixed: return {.valueLabel = "Fixed &Value:"};
    case ObjectKind::Name: return {.valueLabel = "Name &Value:"};
    case ObjectKind::String: return {.dataLabel = "&String Data:"};
    case ObjectKind::Stream: return {.dataLabel = "&Stream Data:"};
    case ObjectKind::Dict: return {.hint = "Add Entries to the Dictionary with the \"Add\" Menu Option"};
    case ObjectKind::Array:
        return {.valueLabel = "# of &Entries:", .hint = "Add Entries to the Array with the \"Add\" Menu Option"};
    case ObjectKind::Reference:
        return {.valueLabel = "Object &ID#:",
                .hint = "The Object ID Number for an indirect object \nappears in the Info View when that object is "
                        "selected."};
    }
    return {};
}

void ShowText(QLabel& label, const QString& text)
{
    label.setText(text);
    label.setVisible(!text.isEmpty());
}

} // namespace

DlgCreateCosObj::DlgCreateCosObj(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::CreatePdfObject>())
{
    m_ui->setupUi(this);
    Connect(m_ui->IDC_TYPE, &QComboBox::currentIndexChanged, this, &DlgCreateCosObj::OnTypeChange);
    Connect(m_ui->IDC_INDEX, &QComboBox::currentIndexChanged, this, &DlgCreateCosObj::OnIndexChange);
    Connect(m_ui->IDC_HEXADECIMAL, &QCheckBox::clicked, this, &DlgCreateCosObj::OnHexadecimal);
    Connect(m_ui->IDC_BOOLEAN, &QCheckBox::clicked, this, &DlgCreateCosObj::OnBooleanValue);
    Connect(m_ui->IDC_ADVANCED, &QPushButton::clicked, this, &DlgCreateCosObj::OnAdvanced);
}

DlgCreateCosObj::~DlgCreateCosObj() = default;

void DlgCreateCosObj::OnInitDialog()
{
    if (std::exchange(m_bInitDone, true))
        return;
    setWindowTitle(Format(m_bArrayMode ? "%s - Add Array Element" : "%s - Add Dictionary Entry", m_strTitleName));
    m_ui->IDC_NAME->setVisible(!m_bArrayMode);
    m_ui->IDC_INDEX->setVisible(m_bArrayMode);
    m_ui->IDC_REPLACE->setVisible(m_bArrayMode);
    if (m_bArrayMode) {
        // Not "&Array", which Advanced... has.
        m_ui->IDC_NAME_LABEL->setText("Array In&dex:");
        m_ui->IDC_NAME_LABEL->setBuddy(m_ui->IDC_INDEX);
        QStringList positions{"EOL"};
        for (std::int32_t i = 0; i < m_nCount; ++i)
            positions << Format("[%d]", i);
        m_ui->IDC_INDEX->addItems(positions);
    }
    LayoutForType();
    m_ui->IDC_TYPE->setFocus();
}

void DlgCreateCosObj::OnTypeChange()
{
    KeepTypedValue();
    m_params.m_nType = static_cast<ObjectKind>(m_ui->IDC_TYPE->currentIndex());
    LayoutForType();
}

void DlgCreateCosObj::OnIndexChange()
{
    const bool atEnd = m_ui->IDC_INDEX->currentIndex() == kEndOfList;
    m_ui->IDC_REPLACE->setEnabled(!atEnd);
    if (atEnd)
        m_ui->IDC_REPLACE->setChecked(false);
}

void DlgCreateCosObj::OnHexadecimal()
{
    if (m_params.m_nType == ObjectKind::Integer)
        SwitchBase(*m_ui->IDC_VALUE, m_ui->IDC_HEXADECIMAL->isChecked());
}

void DlgCreateCosObj::OnBooleanValue()
{
    m_params.m_bValue = m_ui->IDC_BOOLEAN->isChecked();
    m_ui->IDC_BOOLEAN->setText(BooleanText(m_params.m_bValue));
}

void DlgCreateCosObj::OnAdvanced()
{
    KeepTypedValue();
    CDlgStreamAdvanced dialog(this);
    dialog.m_pParams = &m_params;
    if (dialog.DoModal() == IDOK)
        ShowDataSourceText();
}

void DlgCreateCosObj::KeepTypedValue()
{
    const QString value = m_ui->IDC_VALUE->text();
    if (m_params.m_nType == ObjectKind::Integer)
        m_params.m_nValue = ParseInteger(value, m_ui->IDC_HEXADECIMAL->isChecked()).value_or(m_params.m_nValue);
    else if (m_params.m_nType == ObjectKind::Name)
        m_params.m_strText = value;
    else if (HasTypedData())
        m_params.m_strText = m_ui->IDC_DATA->ExactText();
}

void DlgCreateCosObj::LayoutForType()
{
    using enum ObjectKind;
    const ObjectKind kind = m_params.m_nType;
    const KindTexts texts = TextsFor(kind);
    const bool hasData = !texts.dataLabel.isEmpty();
    ShowText(*m_ui->IDC_VALUE_LABEL, texts.valueLabel);
    ShowText(*m_ui->IDC_DATA_LABEL, texts.dataLabel);
    ShowText(*m_ui->IDC_HINT, texts.hint);
    m_ui->IDC_VALUE->setVisible(!texts.valueLabel.isEmpty());
    m_ui->IDC_BOOLEAN->setVisible(kind == Boolean);
    m_ui->IDC_DATA->setVisible(hasData);
    m_ui->IDC_HEXADECIMAL->setVisible(hasData || kind == Integer);
    m_ui->IDC_UNICODE->setVisible(hasData);
    m_ui->IDC_INDIRECT->setVisible(kind != Null && kind != Stream && kind != Reference);
    m_ui->IDC_ADVANCED->setVisible(kind == Stream);

    m_ui->IDC_VALUE->setText(ValueText());
    ShowDataSourceText();

    // The layout makes the dialog grow for the data field, but not shrink again.
    layout()->activate();
    if (!hasData)
        resize(width(), kHeightWithoutData);
}

QString DlgCreateCosObj::ValueText() const
{
    switch (m_params.m_nType) {
    case ObjectKind::Integer: return IntegerText(m_params.m_nValue, m_ui->IDC_HEXADECIMAL->isChecked());
    case ObjectKind::Fixed: return IntegerText(m_params.m_nValue, false);
    case ObjectKind::Name: return m_params.m_strText;
    case ObjectKind::Array: return "0";
    default: return {};
    }
}

void DlgCreateCosObj::ShowDataSourceText()
{
    m_ui->IDC_DATA->setEnabled(HasTypedData());
    m_ui->IDC_DATA->SetExactText(HasTypedData() ? m_params.m_strText : DataSourceText(m_params));
}

bool DlgCreateCosObj::HasTypedData() const
{
    return m_params.m_nType == ObjectKind::String
           || (m_params.m_nType == ObjectKind::Stream && m_params.m_nSource == SOURCE_LOCAL);
}

void DlgCreateCosObj::OnOK()
{
    if (ValidateInput())
        EndDialog(IDOK);
}

bool DlgCreateCosObj::ValidateInput()
{
    m_params.m_bIndirect = m_ui->IDC_INDIRECT->isChecked();
    m_params.m_bHex = !m_ui->IDC_HEXADECIMAL->isHidden() && m_ui->IDC_HEXADECIMAL->isChecked();
    m_params.m_bUnicode = m_ui->IDC_UNICODE->isChecked();
    if (!TakePosition() || !TakeValue())
        return false;
    if (m_params.m_strKey.isEmpty() && AskToReEdit(IDS_WARN_EMPTY_OBJECT_NAME)) {
        m_ui->IDC_NAME->setFocus();
        return false;
    }
    return true;
}

bool DlgCreateCosObj::TakePosition()
{
    if (!m_bArrayMode) {
        m_params.m_strKey = m_ui->IDC_NAME->text();
        return CheckName(*m_ui->IDC_NAME, kBreakInName);
    }
    const int chosen = m_ui->IDC_INDEX->currentIndex();
    m_params.m_nIndex = chosen == kEndOfList ? m_nCount : chosen - 1;
    m_params.m_strKey = Format("[%d]", m_params.m_nIndex);
    m_bReplace = m_ui->IDC_REPLACE->isChecked();
    return true;
}

bool DlgCreateCosObj::TakeValue()
{
    switch (m_params.m_nType) {
    case ObjectKind::Null:
    case ObjectKind::Boolean: break;
    case ObjectKind::Integer: return TakeInteger();
    case ObjectKind::Fixed: return TakeFixed();
    case ObjectKind::Name: return TakeName();
    case ObjectKind::String:
    case ObjectKind::Stream: return !HasTypedData() || TakeData();
    case ObjectKind::Dict:
    case ObjectKind::Array: return TakeEntryCount();
    case ObjectKind::Reference: return TakeReference();
    }
    return true;
}

bool DlgCreateCosObj::TakeInteger()
{
    const auto value = ReadInteger(*m_ui->IDC_VALUE, m_params.m_bHex, {"Invalid Integer Format"});
    m_params.m_nValue = value.value_or(m_params.m_nValue);
    return value.has_value();
}

bool DlgCreateCosObj::TakeFixed()
{
    if (!ReadFixed(*m_ui->IDC_VALUE, {"Invalid Fixed Format"}))
        return false;
    m_params.m_strText = m_ui->IDC_VALUE->text().trimmed();
    return true;
}

bool DlgCreateCosObj::TakeName()
{
    KeepTypedValue();
    m_ui->IDC_VALUE->setFocus();
    if (m_params.m_strText.isEmpty())
        return !AskToReEdit(IDS_WARN_EMPTY_NAME_VALUE);
    return CheckName(*m_ui->IDC_VALUE, kBreakInName);
}

bool DlgCreateCosObj::TakeData()
{
    KeepTypedValue();
    if (m_params.m_bHex)
        return CheckHexData(*m_ui->IDC_DATA, m_params.m_bUnicode);
    const bool isString = m_params.m_nType == ObjectKind::String;
    return m_params.m_bUnicode
           || CanEncode(m_params.m_strText, isString ? NarrowEncoding::PdfDoc : NarrowEncoding::Host)
           || AskToContinue(IDS_WARN_UNICODE_TO_ANSI, isString ? kStringVariant : 0);
}

/// A text that is no number, and a negative one, count as 0.
bool DlgCreateCosObj::TakeEntryCount()
{
    const QString text = m_ui->IDC_VALUE->text();
    if (text.toDouble() > CPDFNodeCos::kMaxPlaceholders) {
        Refuse(*m_ui->IDC_VALUE, {Format("Too Many Entries:\r\nMax = %d", CPDFNodeCos::kMaxPlaceholders)});
        return false;
    }
    m_params.m_nValue = std::max(text.toInt(), 0);
    return true;
}

bool DlgCreateCosObj::TakeReference()
{
    const auto number = ReadInteger(*m_ui->IDC_VALUE, false, {"Invalid Object ID# Format"});
    if (!number)
        return false;
    if (*number < 1) {
        Refuse(*m_ui->IDC_VALUE, {"Object ID# Cannot be 0"});
        return false;
    }
    m_params.m_nValue = *number;
    return true;
}
