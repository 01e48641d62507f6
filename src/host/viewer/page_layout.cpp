/*
 * Converts between page coordinates, the upright page and device space, which counts pixels from
 * the canvas's top left corner. The constructor settles zoom, canvas and page rectangle, and the
 * conversions read only those and the upright transform. Fixed-point overloads go through the
 * floating-point ones, and results in device space are rounded and clamped in one place.
 */
#include "host/viewer/page_layout.h"

#include "host/core/fixed.h"

#include <cmath>

namespace host {
namespace {

constexpr int kMargin = 12;
// Sums and differences of two values within this limit stay below 2^30, well inside an int.
constexpr int kDeviceLimit = 1 << 28;
constexpr double kLongestPageSide = 1 << 24;

std::int32_t ToPixel(double value)
{
    constexpr double kLimit = kDeviceLimit;
    // NaN passes through clamp unchanged and has no defined rounding, so it is caught first.
    return std::isnan(value) ? 0 : static_cast<std::int32_t>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

QPointF ToQPoint(FixedPoint point)
{
    return {FixedToFloat(point.x), FixedToFloat(point.y)};
}

double FittingZoom(QSizeF page, QSize window)
{
    // A 624 by 824 window leaves 600 by 800, so a 300 by 800 page gets the smaller of 2 and 1. The
    // floor of one pixel keeps the zoom positive in a tiny window.
    const QSizeF room = window.shrunkBy({kMargin, kMargin, kMargin, kMargin}).expandedTo({1, 1});
    return std::min(room.width() / page.width(), room.height() / page.height());
}

} // namespace

PageLayout::PageLayout(QSizeF pageSize, const QTransform& toUpright, std::optional<double> zoom, QSize window)
    : m_zoom(std::min(zoom.value_or(FittingZoom(pageSize, window)),
                      kLongestPageSide / std::max(pageSize.width(), pageSize.height()))),
      m_toUpright(toUpright)
{
    const QSize size = (pageSize * m_zoom).toSize().expandedTo({1, 1});
    // A fitted page takes the window itself as canvas, so there is nothing to scroll. At zoom 2, a
    // 600 by 800 page in a 1000 by 1000 window gets a canvas of 1224 by 1624 and lies at (12, 12).
    m_canvas = zoom ? size.grownBy({kMargin, kMargin, kMargin, kMargin}).expandedTo(window) : window;
    m_pageRect = {{(m_canvas.width() - size.width()) / 2, (m_canvas.height() - size.height()) / 2}, size};
}

QPointF PageLayout::ToDevice(QPointF point) const
{
    return m_toUpright.map(point) * m_zoom + m_pageRect.topLeft();
}

QPointF PageLayout::ToPage(QPointF point) const
{
    // Undoes ToDevice in reverse order: corner, zoom, then the upright transform.
    return m_toUpright.inverted().map((point - m_pageRect.topLeft()) * (1 / m_zoom));
}

DevicePoint PageLayout::ToDevice(FixedPoint point) const
{
    return ToDevicePoint(ToDevice(ToQPoint(point)));
}

FixedPoint PageLayout::ToPage(DevicePoint point) const
{
    const QPointF page = ToPage(QPointF(point.x, point.y));
    return {FloatToFixed(page.x()), FloatToFixed(page.y())};
}

DeviceRect PageLayout::UprightToDevice(const QRectF& rect) const
{
    const auto [left, top] = ToDevicePoint(rect.topLeft() * m_zoom + m_pageRect.topLeft());
    const auto [right, bottom] = ToDevicePoint(rect.bottomRight() * m_zoom + m_pageRect.topLeft());
    return {left, top, std::max(right, left + 1), std::max(bottom, top + 1)};
}

DeviceRect PageLayout::ToDevice(const FixedRect& rect) const
{
    const QRectF page(ToQPoint({rect.left, rect.bottom}), ToQPoint({rect.right, rect.top}));
    return UprightToDevice(m_toUpright.mapRect(page.normalized()));
}

FixedRect PageLayout::ToPage(const DeviceRect& rect) const
{
    const FixedPoint a = ToPage(DevicePoint{rect.left, rect.top});
    const FixedPoint b = ToPage(DevicePoint{rect.right, rect.bottom});
    // A turned page can swap the corners, so they are sorted again; top takes the larger y because
    // page coordinates rise upwards.
    return {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

QRect ToQRect(const DeviceRect& rect)
{
    const auto cut = [](std::int32_t value) { return std::clamp(value, -kDeviceLimit, kDeviceLimit); };
    // The braces pick the overload that returns values; the one with two arguments would return
    // references to temporaries.
    const auto [left, right] = std::minmax({cut(rect.left), cut(rect.right)});
    const auto [top, bottom] = std::minmax({cut(rect.top), cut(rect.bottom)});
    return {left, top, right - left, bottom - top};
}

DeviceRect ToDeviceRect(const QRect& rect)
{
    // QRect::right() is one less than the edge meant here: x 10 and width 5 must give 15, not 14.
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

DevicePoint ToDevicePoint(QPointF point)
{
    return {ToPixel(point.x()), ToPixel(point.y())};
}

} // namespace host
