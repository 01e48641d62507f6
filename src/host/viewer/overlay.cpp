/*
 * Keeps a transparent image the size of a window and paints its drawn part over the window. Fit
 * must come first, as it makes the sheet; drawing then goes through the shared painter, and
 * MarkDrawn or FindDrawn records the area that Paint will show.
 */
#include "host/viewer/overlay.h"

#include <QPainter>

#include <cstring>
#include <span>
#include <vector>

namespace host {
namespace {

/// The bounds of the pixels that are not clear.
QRect InkBounds(const QImage& image)
{
    const std::vector<QRgb> clearRow(image.width());
    const auto isInk = [](QRgb pixel) { return pixel != 0; };
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const std::span row(reinterpret_cast<const QRgb*>(image.constScanLine(y)), clearRow.size());
        // Clear rows are skipped by one comparison with zeros, so only rows with ink are searched
        // pixel by pixel.
        if (std::memcmp(row.data(), clearRow.data(), row.size_bytes()) == 0)
            continue;
        const auto first = std::find_if(row.begin(), row.end(), isInk);
        // The base of the reverse iterator is one past the last ink: ink from column 3 to 7 gives
        // 3 and 8, a width of 5.
        const auto last = std::find_if(row.rbegin(), row.rend(), isInk).base();
        bounds |= QRect(static_cast<int>(first - row.begin()), y, static_cast<int>(last - first), 1);
    }
    return bounds;
}

} // namespace

void Overlay::Fit(QSize size, qreal pixelRatio)
{
    // At least one pixel each way, since a painter cannot open an empty image.
    const QSize pixels = size.expandedTo({1, 1}) * pixelRatio;
    if (m_sheet && m_sheet->size() == pixels && m_sheet->devicePixelRatio() == pixelRatio)
        return;
    m_sheet = std::make_shared<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
    m_sheet->setDevicePixelRatio(pixelRatio);
    m_sheet->fill(Qt::transparent);
    // A painter still in use keeps the old sheet alive, but the next caller gets one for the new
    // sheet.
    m_painter.reset();
    m_drawn = {};
}

std::shared_ptr<QPainter> Overlay::Painter()
{
    std::shared_ptr<QPainter> painter = m_painter.lock();
    if (!painter) {
        // The painter holds on to its sheet, since it may outlast the overlay's use of that.
        painter.reset(new QPainter(m_sheet.get()), [sheet = m_sheet](QPainter* finished) { delete finished; });
        m_painter = painter;
    }
    return painter;
}

void Overlay::MarkDrawn(const QRect& area)
{
    m_drawn |= area;
}

QRect Overlay::FindDrawn()
{
    const qreal scale = 1 / m_sheet->devicePixelRatio();
    // Rounded outwards: at a ratio of 2, pixels 3 to 8 become 1.5 to 4, then 1 to 4.
    m_drawn = QTransform::fromScale(scale, scale).mapRect(QRectF(InkBounds(*m_sheet))).toAlignedRect();
    return m_drawn;
}

void Overlay::Erase(const QRect& area)
{
    if (!area.intersects(m_drawn))
        return;
    const std::shared_ptr<QPainter> painter = Painter();
    painter->save();
    // The painter is shared, so another's transform or clip may be set on it.
    painter->resetTransform();
    painter->setClipping(false);
    // Blending a transparent colour would change nothing; Source overwrites the pixels.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(area, Qt::transparent);
    painter->restore();
    // After a partial erase the old bounds stay, too large but never too small.
    if (area.contains(m_drawn))
        m_drawn = {};
}

void Overlay::Paint(QPainter& painter) const
{
    if (m_drawn.isEmpty())
        return;
    painter.save();
    painter.setClipRect(m_drawn);
    painter.drawImage(0, 0, *m_sheet);
    painter.restore();
}

} // namespace host
