#include "plugin/editors/stream/color_swatches.h"

#include <QColorDialog>
#include <QPainter>

namespace {

constexpr QSize kSwatchSize(40, 24);
/// Leaves the button's edge and its focus mark in sight.
constexpr int kButtonRim = 4;

} // namespace

CColorPatch::CColorPatch(QWidget* parent) : QFrame(parent)
{
    setFixedSize(kSwatchSize);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    SetColor(kIconBackground);
}

void CColorPatch::SetColor(const QColor& color)
{
    QPalette colors;
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent)
{
    setFixedSize(kSwatchSize);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CColorButton::OnClicked);
}

void CColorButton::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void CColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter(this).fillRect(rect() - QMargins(kButtonRim, kButtonRim, kButtonRim, kButtonRim), m_color);
}

void CColorButton::OnClicked()
{
    if (const QColor color = QColorDialog::getColor(m_color, window()); color.isValid()) {
        SetColor(color);
        Q_EMIT ColorChosen(color);
    }
}
