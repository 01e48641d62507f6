/*
 * Moves a set of search options into the dialog's controls and back again. OnInitDialog reads
 * m_options, so the caller has to fill it in before the dialog opens. OnOK writes it only after
 * the search value has passed its check, and until then it stays as it was. Both directions share
 * the table of FlagButtons, so a new flag with a plain check box needs one more row there and
 * nothing else here.
 */
#include "plugin/treewnd/search/dlg_find_object.h"

#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "ui_object_search.h"

CDlgFindObject::CDlgFindObject(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::ObjectSearch>())
{
    m_ui->setupUi(this);
    // A radio button signals both when it is checked and when it gives way to its neighbour, so
    // one button of each pair is enough.
    for (const QRadioButton* const button : {m_ui->IDC_BY_ID, m_ui->IDC_START_ROOT, m_ui->IDC_DEPTH_LEVELS})
        Connect(button, &QRadioButton::toggled, this, &CDlgFindObject::EnableControls);
}

// Has to stand where Ui::ObjectSearch is complete, because the unique_ptr deletes it here.
CDlgFindObject::~CDlgFindObject() = default;

void CDlgFindObject::OnInitDialog()
{
    // No flag stands for this button, so it is checked first. If SEARCH_BY_ID is set, the loop
    // then checks IDC_BY_ID, which takes the mark away from it.
    m_ui->IDC_BY_TEXT->setChecked(true);
    for (const auto& [button, flag] : FlagButtons())
        button->setChecked(m_options.flags.testFlag(flag));
    // The box says the opposite of the flag, which is why it is not in the table.
    m_ui->IDC_CASE_SENSITIVE->setChecked(!m_options.flags.testFlag(SEARCH_IGNORE_CASE));
    m_ui->IDC_ID->setText(QString::number(m_options.id));
    m_ui->IDC_TEXT->setText(m_options.text);
    (m_options.fromCurrentObject ? m_ui->IDC_START_CURRENT : m_ui->IDC_START_ROOT)->setChecked(true);
    (m_options.limitDepth ? m_ui->IDC_DEPTH_LEVELS : m_ui->IDC_DEPTH_ALL)->setChecked(true);
    m_ui->IDC_LEVELS->setValue(m_options.levels);
    // The signals come only when a button changes, so a form that already had the right buttons
    // checked would not have been updated.
    EnableControls();
    FocusSearchValue();
}

void CDlgFindObject::OnOK()
{
    // Gives 0 for text that is not a number or does not fit, and the check below then refuses it
    // like any other ID under 1.
    const std::int32_t id = m_ui->IDC_ID->text().toInt();
    const QString text = m_ui->IDC_TEXT->text();
    // Only the value in use is checked. The other one is stored as it stands, even if it is empty
    // or 0.
    if (m_ui->IDC_BY_ID->isChecked() ? id <= 0 : text.isEmpty()) {
        AfxMessageBox("Invalid Search Value", MessageIcon::Stop);
        FocusSearchValue();
        return;
    }

    for (const auto& [button, flag] : FlagButtons())
        m_options.flags.setFlag(flag, button->isChecked());
    m_options.flags.setFlag(SEARCH_IGNORE_CASE, !m_ui->IDC_CASE_SENSITIVE->isChecked());
    m_options.id = id;
    m_options.text = text;
    m_options.fromCurrentObject = m_ui->IDC_START_CURRENT->isChecked();
    m_options.limitDepth = m_ui->IDC_DEPTH_LEVELS->isChecked();
    m_options.levels = m_ui->IDC_LEVELS->value();
    EndDialog(IDOK);
}

std::vector<std::pair<QAbstractButton*, SearchFlag>> CDlgFindObject::FlagButtons() const
{
    return {{m_ui->IDC_BY_ID, SEARCH_BY_ID},
            {m_ui->IDC_STRINGS, SEARCH_STRINGS},
            {m_ui->IDC_KEYS, SEARCH_KEYS},
            {m_ui->IDC_NAMES, SEARCH_NAMES},
            {m_ui->IDC_STREAMS, SEARCH_STREAMS},
            {m_ui->IDC_UNIQUE, SEARCH_UNIQUE_PARENTS},
            {m_ui->IDC_PAGE_TREE, SEARCH_PAGE_TREE},
            {m_ui->IDC_OUTLINES, SEARCH_OUTLINES},
            {m_ui->IDC_NAME_TREE, SEARCH_NAME_TREE},
            {m_ui->IDC_ACROFORM, SEARCH_ACROFORM},
            {m_ui->IDC_STRUCT_TREE, SEARCH_STRUCT_TREE},
            {m_ui->IDC_PARENT_KEYS, SEARCH_PARENT_LINKS}};
}

void CDlgFindObject::EnableControls()
{
    const bool byId = m_ui->IDC_BY_ID->isChecked();
    m_ui->IDC_ID->setEnabled(byId);
    m_ui->IDC_TEXT->setEnabled(!byId);
    for (QCheckBox* const box :
         {m_ui->IDC_CASE_SENSITIVE, m_ui->IDC_STRINGS, m_ui->IDC_KEYS, m_ui->IDC_NAMES, m_ui->IDC_STREAMS}) {
        box->setEnabled(!byId);
    }
    // The level count depends on its own radio button alone, whatever is searched for.
    m_ui->IDC_LEVELS->setEnabled(m_ui->IDC_DEPTH_LEVELS->isChecked());
    // The search applies these choices only to the direct entries of its start object.
    for (QCheckBox* const box :
         {m_ui->IDC_PAGE_TREE, m_ui->IDC_OUTLINES, m_ui->IDC_NAME_TREE, m_ui->IDC_ACROFORM, m_ui->IDC_STRUCT_TREE}) {
        box->setEnabled(m_ui->IDC_START_ROOT->isChecked());
    }
}

void CDlgFindObject::FocusSearchValue()
{
    QLineEdit& edit = m_ui->IDC_BY_ID->isChecked() ? *m_ui->IDC_ID : *m_ui->IDC_TEXT;
    edit.selectAll();
    edit.setFocus();
}
