#include "plugin/editors/stream/dlg_color_picker.h"

#include "plugin/platform/frames.h"
#include "plugin/util/text.h"
#include "ui_color_picker.h"

#include <algorithm>

namespace {

constexpr int kFirstTolerance = 3;

} // namespace

CDlgColorPicker::CDlgColorPicker(QWidget* parent) : CDialog(parent), m_ui(std::make_unique<Ui::ColorPicker>())
{
    m_ui->setupUi(this);
    m_ui->IDC_PICK_ADD->setIcon(CMVImageCtrl::CursorOf(PICK_ADD).pixmap());
    m_ui->IDC_PICK_REMOVE->setIcon(CMVImageCtrl::CursorOf(PICK_REMOVE).pixmap());
    m_ui->IDC_IMAGE->AttachZoomSlider(*m_ui->IDC_ZOOM);

    Connect(m_ui->IDC_BKGND_PATTERN, &QRadioButton::toggled, this, &CDlgColorPicker::OnBackgroundMode);
    Connect(m_ui->IDC_BKGND_COLOR, &CColorButton::ColorChosen, this, &CDlgColorPicker::OnBackgroundMode);
    Connect(m_ui->IDC_PICK_ADD, &QPushButton::clicked, this, &CDlgColorPicker::OnPickAdd);
    Connect(m_ui->IDC_PICK_REMOVE, &QPushButton::clicked, this, &CDlgColorPicker::OnPickRemove);
    Connect(m_ui->IDC_CLEAR_MASK, &QPushButton::clicked, this, &CDlgColorPicker::OnClearMask);
    Connect(m_ui->IDC_TOLERANCE, &QSlider::valueChanged, this, &CDlgColorPicker::OnToleranceChange);
    Connect(m_ui->IDC_TOLERANCE, &QSlider::sliderReleased, this, &CDlgColorPicker::OnToleranceChange);
    Connect(m_ui->IDC_IMAGE, &CMVImageCtrl::ColorHovered, this, &CDlgColorPicker::OnColorHover);
    Connect(m_ui->IDC_IMAGE, &CMVImageCtrl::MaskColorAdded, this, &CDlgColorPicker::OnMaskColorAdd);
    Connect(m_ui->IDC_IMAGE, &CMVImageCtrl::MaskColorRemoved, this, &CDlgColorPicker::OnMaskColorRemove);
}

CDlgColorPicker::~CDlgColorPicker() = default;

QBrush CDlgColorPicker::GetBackground() const
{
    return m_ui->IDC_BKGND_PATTERN->isChecked() ? CheckerboardBrush() : m_ui->IDC_BKGND_COLOR->GetColor();
}

void CDlgColorPicker::OnInitDialog()
{
    if (m_pNode == nullptr)
        return EndDialog(IDCANCEL);
    m_ui->IDC_TOLERANCE->setValue(kFirstTolerance);
    OnBackgroundMode();
    m_ui->IDC_IMAGE->SetNode(m_pNode);
}

void CDlgColorPicker::OnBackgroundMode()
{
    m_ui->IDC_IMAGE->SetBackground(GetBackground());
}

void CDlgColorPicker::OnPickAdd(bool on)
{
    m_ui->IDC_PICK_REMOVE->setChecked(false);
    m_ui->IDC_IMAGE->SetToolMode(on ? PICK_ADD : PICK_PAN);
    m_ui->IDC_IMAGE->setFocus();
}

void CDlgColorPicker::OnPickRemove(bool on)
{
    m_ui->IDC_PICK_ADD->setChecked(false);
    m_ui->IDC_IMAGE->SetToolMode(on ? PICK_REMOVE : PICK_PAN);
    m_ui->IDC_IMAGE->setFocus();
}

void CDlgColorPicker::OnClearMask()
{
    m_mask.colors.clear();
    m_ui->IDC_IMAGE->SetMask(m_mask);
}

void CDlgColorPicker::OnToleranceChange()
{
    const QSlider& slider = *m_ui->IDC_TOLERANCE;
    m_ui->IDC_TOLERANCE_TEXT->setNum(slider.value());
    if (slider.isSliderDown())
        return;
    m_mask.tolerance = slider.value();
    m_ui->IDC_IMAGE->SetMask(m_mask);
}

void CDlgColorPicker::OnColorHover(QRgb color)
{
    m_ui->IDC_HOVER_PATCH->SetColor(color);
    m_ui->IDC_HOVER_COLOR->setText(Format("R=0x%02X G=0x%02X B=0x%02X", qRed(color), qGreen(color), qBlue(color)));
}

void CDlgColorPicker::OnMaskColorAdd(QRgb color)
{
    if (std::ranges::count(m_mask.colors, color) == 0)
        m_mask.colors.push_back(color);
    m_ui->IDC_IMAGE->SetMask(m_mask);
}

void CDlgColorPicker::OnMaskColorRemove(QRgb color)
{
    std::erase(m_mask.colors, color);
    m_ui->IDC_IMAGE->SetMask(m_mask);
}
