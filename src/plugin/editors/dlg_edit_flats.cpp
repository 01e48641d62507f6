#include "plugin/editors/dlg_edit_flats.h"

#include "plugin/platform/frames.h"
#include "plugin/util/text.h"
#include "ui_annotation_flags.h"

#include <QRegularExpressionValidator>

namespace {

int BitOf(std::size_t box)
{
    return 1 << static_cast<int>(box);
}

} // namespace

CDlgEditFlats::CDlgEditFlats(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::AnnotationFlags>())
{
    m_ui->setupUi(this);
    m_ui->IDC_VALUE->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,8}"), this));
    m_boxes = {m_ui->IDC_FLAG_INVISIBLE, m_ui->IDC_FLAG_HIDDEN,    m_ui->IDC_FLAG_PRINTABLE,
               m_ui->IDC_FLAG_NO_ZOOM,   m_ui->IDC_FLAG_NO_ROTATE, m_ui->IDC_FLAG_NO_VIEW,
               m_ui->IDC_FLAG_READ_ONLY, m_ui->IDC_FLAG_LOCKED,    m_ui->IDC_FLAG_TOGGLE_NO_VIEW};
    Connect(m_ui->IDC_VALUE, &QLineEdit::textEdited, this, &CDlgEditFlats::OnFlagsTextChange);
    for (std::size_t box = 0; box < m_boxes.size(); ++box)
        Connect(m_boxes[box], &QCheckBox::clicked, this, [this, box] { OnFlagCheck(BitOf(box)); });
}

CDlgEditFlats::~CDlgEditFlats() = default;

void CDlgEditFlats::OnInitDialog()
{
    m_bChanged = false;
    ShowInText(m_nFlags);
    ShowInBoxes(m_nFlags);
}

void CDlgEditFlats::OnOK()
{
    m_nFlags = static_cast<std::int32_t>(TypedFlags());
    EndDialog(m_bChanged ? IDOK : IDCANCEL);
}

void CDlgEditFlats::OnFlagsTextChange()
{
    m_bChanged = true;
    ShowInBoxes(TypedFlags());
}

/// Only that bit changes: the value may hold flags that have no box.
void CDlgEditFlats::OnFlagCheck(int bit)
{
    m_bChanged = true;
    ShowInText(TypedFlags() ^ bit);
}

std::uint32_t CDlgEditFlats::TypedFlags() const
{
    return m_ui->IDC_VALUE->text().toUInt(nullptr, 16);
}

void CDlgEditFlats::ShowInText(std::uint32_t flags)
{
    m_ui->IDC_VALUE->setText(Format("%03X", flags));
}

void CDlgEditFlats::ShowInBoxes(std::uint32_t flags)
{
    for (std::size_t box = 0; box < m_boxes.size(); ++box)
        m_boxes[box]->setChecked((flags & static_cast<std::uint32_t>(BitOf(box))) != 0);
}
