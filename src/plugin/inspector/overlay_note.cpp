/*
 * Draws a box of text straight onto a page view and remembers the view, the box and what the view
 * showed. Nothing here draws it again: Hide invalidates the box so that the page shows through,
 * and VisibleBox compares the remembered viewpoint with the present one to tell whether the note
 * still stands.
 */
#include "plugin/inspector/overlay_note.h"

#include "plugin/platform/frames.h"
#include "plugin/platform/owned.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int kTextFlags = Qt::TextExpandTabs;
constexpr int kFrameWidth = 1;

RgbColor ToRgbColor(const QColor& color)
{
    return {AcroSupport::FloatToFixed(color.redF()), AcroSupport::FloatToFixed(color.greenF()),
            AcroSupport::FloatToFixed(color.blueF())};
}

} // namespace

QRect ToQRect(const DeviceRect& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

DeviceRect ToDeviceRect(const QRect& rect)
{
    // Not QRect::right() and bottom(), which lie one less: x 10 and width 50 give a right edge of
    // 60, not 59.
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

QSize OverlayNote::Measure(PageViewRef view, const QString& text)
{
    const OwnedPort port(AcroView::AcquirePort(view));
    // Same font and flags as in Show, or the measured box would not fit the drawn text.
    return QFontMetrics(port->window->font(), port->painter->device()).size(kTextFlags, text);
}

void OverlayNote::Show(PageViewRef view, const QRect& box, const QString& text, const Style& style)
{
    Hide();
    m_viewpoint = Viewpoint::Of(view);
    m_view = view;
    m_box = box;

    const bool isFramed = style.border.alpha() != 0;
    if (isFramed) {
        AcroView::SetDrawingColor(view, ToRgbColor(style.background));
        AcroView::FillRect(view, ToDeviceRect(box));
        AcroView::SetDrawingColor(view, ToRgbColor(style.border));
        AcroView::OutlineRect(view, ToDeviceRect(box), kFrameWidth);
    }
    const OwnedPort port(AcroView::AcquirePort(view));
    QPainter& painter = *port->painter;
    // The painter belongs to the port, so its clip, font and pen are put back afterwards.
    painter.save();
    painter.setClipRect(box);
    if (!isFramed)
        painter.fillRect(box, style.background);
    painter.setFont(port->window->font());
    painter.setPen(style.text);
    painter.drawText(box.marginsRemoved(QMargins() + style.padding), kTextFlags, text);
    painter.restore();
}

void OverlayNote::Hide()
{
    // The view is cleared first: a second call does nothing, and the note counts as hidden even if
    // invalidating fails.
    if (const PageViewRef view = std::exchange(m_view, nullptr))
        Attempt([&] { AcroView::InvalidateRect(view, ToDeviceRect(m_box)); });
}

QRect OverlayNote::VisibleBox() const
{
    return m_view && Viewpoint::Of(m_view) == m_viewpoint ? m_box : QRect();
}

OverlayNote::Viewpoint OverlayNote::Viewpoint::Of(PageViewRef view)
{
    const DeviceRect aperture = AcroView::Aperture(view);
    // Scrolling moves the visible area and zooming resizes it; the index tells apart pages that
    // show the same area.
    return {AcroView::PageIndex(view), aperture, AcroView::RectToPage(view, aperture)};
}
