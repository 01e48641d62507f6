// Boxes and matrices while content is interpreted. They become fixed-point numbers only in the elements.
#pragma once

#include "hostapi/geometry.h"

#include <QPointF>
#include <QTransform>

namespace host {

/// The smallest upright box around the points that were added. Unlike a QRectF, it tells a box without
/// area from no box at all. A coordinate that is not a number is ignored.
class Bounds {
public:
    Bounds() = default;
    Bounds(QPointF corner, QPointF opposite);
    static Bounds Everything();

    bool IsEmpty() const { return m_left > m_right || m_bottom > m_top; }
    double Top() const { return m_top; }
    double Bottom() const { return m_bottom; }

    void Add(QPointF point);
    void Add(const Bounds& other);
    /// The Bézier curve itself, which its control points need not touch.
    void AddCurve(QPointF start, QPointF control1, QPointF control2, QPointF end);
    void Intersect(const Bounds& other);

    Bounds Mapped(const QTransform& matrix) const;
    /// All zero when empty.
    FixedRect ToFixed() const;

private:
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();

    std::array<QPointF, 4> Corners() const;

    double m_left = kInfinity;
    double m_bottom = kInfinity;
    double m_right = -kInfinity;
    double m_top = -kInfinity;
};

FixedMatrix ToFixed(const QTransform& matrix);

} // namespace host
