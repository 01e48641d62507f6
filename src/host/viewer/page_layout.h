#pragma once

#include "hostapi/geometry.h"

#include <QRect>
#include <QTransform>

#include <optional>

namespace host {

/// Where a page lies in device space: in the middle of a canvas that is at least as large as the window.
class PageLayout {
public:
    /// Without a page.
    PageLayout() = default;
    /// The size is the upright page's, in points. Without a zoom the page is fitted into the window.
    PageLayout(QSizeF pageSize, const QTransform& toUpright, std::optional<double> zoom, QSize window);

    bool operator==(const PageLayout&) const = default;

    /// Less than was asked for when device space cannot hold the page.
    double Zoom() const { return m_zoom; }
    QSize Canvas() const { return m_canvas; }
    QRect PageRect() const { return m_pageRect; }

    QPointF ToDevice(QPointF point) const;
    QPointF ToPage(QPointF point) const;
    DevicePoint ToDevice(FixedPoint point) const;
    FixedPoint ToPage(DevicePoint point) const;
    /// Both are at least a pixel wide and high, so that a hairline can be outlined.
    DeviceRect UprightToDevice(const QRectF& rect) const;
    DeviceRect ToDevice(const FixedRect& rect) const;
    FixedRect ToPage(const DeviceRect& rect) const;

private:
    double m_zoom = 1;
    QSize m_canvas{0, 0};
    QRect m_pageRect;
    QTransform m_toUpright;
};

/// Put in order, and cut to a range in which QRect's arithmetic cannot overflow.
QRect ToQRect(const DeviceRect& rect);
DeviceRect ToDeviceRect(const QRect& rect);
/// Rounded, and cut to the same range.
DevicePoint ToDevicePoint(QPointF point);

} // namespace host
