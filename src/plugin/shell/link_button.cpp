/*
 * Draws a button as bold, underlined text whose colour follows the mouse. The base class tracks
 * the click itself, while m_held remembers a left press until the release, so that TextColor can
 * tell a link that is held with the pointer away from one at rest.
 */
#include "plugin/shell/link_button.h"

#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

constexpr QColor kAtRest(0, 0, 255);
constexpr QColor kPointedAt(175, 175, 255);
constexpr QColor kPressed(175, 0, 160);

} // namespace

LinkButton::LinkButton(QWidget* parent) : QAbstractButton(parent)
{
    QFont linkFont = font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    setFont(linkFont);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint on entering and leaving, without which the colour chosen by underMouse
    // would lag.
    setAttribute(Qt::WA_Hover);
}

QSize LinkButton::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, text());
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
    painter.setPen(TextColor());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void LinkButton::mousePressEvent(QMouseEvent* event)
{
    m_held = event->button() == Qt::LeftButton;
    QAbstractButton::mousePressEvent(event);
}

void LinkButton::mouseReleaseEvent(QMouseEvent* event)
{
    m_held = false;
    // The base class knows nothing of m_held, so its change needs a repaint of its own.
    update();
    QAbstractButton::mouseReleaseEvent(event);
    event->accept(); // A release away from the link is no click on what lies behind it.
}

QColor LinkButton::TextColor() const
{
    if (isDown())
        return kPressed;
    return m_held || underMouse() ? kPointedAt : kAtRest;
}
