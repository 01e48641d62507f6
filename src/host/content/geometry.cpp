/*
 * Collects points, curves and other boxes into upright bounds, and turns bounds and matrices into
 * fixed-point numbers. A new Bounds has its sides reversed at infinity, so the first point added
 * sets all four; sides in reversed order also mark a box as empty after Intersect. Methods that go
 * through another box's corners test for emptiness first, as an empty box has no real ones.
 */
#include "host/content/geometry.h"

#include "host/core/fixed.h"

#include <cmath>

namespace host {
namespace {

/// The parameters at which one coordinate of a curve turns round. Where it has fewer than two such
/// places, the rest are not numbers or lie outside the curve.
std::array<double, 2> TurningPoints(double start, double control1, double control2, double end)
{
    // The roots of the derivative, in the form that stays accurate when its square term vanishes.
    const double a = end - start + 3 * (control1 - control2);
    const double b = 2 * (start - 2 * control1 + control2);
    const double c = control1 - start;
    // Giving the root the sign of b avoids subtracting nearly equal numbers. For 0, 1, 1, 0: a =
    // 0, b = -2, c = 1, so q = 2, and the results are infinity and 0.5.
    const double q = -(b + std::copysign(std::sqrt(b * b - 4 * a * c), b)) / 2;
    return {q / a, c / q};
}

} // namespace

Bounds::Bounds(QPointF corner, QPointF opposite)
{
    Add(corner);
    Add(opposite);
}

Bounds Bounds::Everything()
{
    // Finite, because an infinite corner times a zero in a matrix is not a number.
    constexpr double kFar = std::numeric_limits<float>::max();
    return {{-kFar, -kFar}, {kFar, kFar}};
}

void Bounds::Add(QPointF point)
{
    // The order of arguments matters: when the coordinate is not a number the comparison fails and
    // the first is kept.
    m_left = std::min(m_left, point.x());
    m_bottom = std::min(m_bottom, point.y());
    m_right = std::max(m_right, point.x());
    m_top = std::max(m_top, point.y());
}

void Bounds::Add(const Bounds& other)
{
    if (other.IsEmpty())
        return;
    for (const QPointF corner : other.Corners())
        Add(corner);
}

void Bounds::AddCurve(QPointF start, QPointF control1, QPointF control2, QPointF end)
{
    Add(start);
    Add(end);
    const auto [x1, x2] = TurningPoints(start.x(), control1.x(), control2.x(), end.x());
    const auto [y1, y2] = TurningPoints(start.y(), control1.y(), control2.y(), end.y());
    for (const double t : {x1, x2, y1, y2}) {
        const double s = 1 - t;
        // Also drops what is not a number; the ends have been added already.
        if (t > 0 && t < 1)
            Add(s * s * s * start + 3 * s * s * t * control1 + 3 * s * t * t * control2 + t * t * t * end);
    }
}

void Bounds::Intersect(const Bounds& other)
{
    // Boxes from 0 to 1 and from 2 to 3 give left 2 and right 1, which is empty.
    m_left = std::max(m_left, other.m_left);
    m_bottom = std::max(m_bottom, other.m_bottom);
    m_right = std::min(m_right, other.m_right);
    m_top = std::min(m_top, other.m_top);
}

Bounds Bounds::Mapped(const QTransform& matrix) const
{
    Bounds mapped;
    if (!IsEmpty()) {
        for (const QPointF corner : Corners())
            mapped.Add(matrix.map(corner));
    }
    return mapped;
}

FixedRect Bounds::ToFixed() const
{
    if (IsEmpty())
        return {};
    return {FloatToFixed(m_left), FloatToFixed(m_top), FloatToFixed(m_right), FloatToFixed(m_bottom)};
}

std::array<QPointF, 4> Bounds::Corners() const
{
    return {{{m_left, m_top}, {m_right, m_top}, {m_left, m_bottom}, {m_right, m_bottom}}};
}

FixedMatrix ToFixed(const QTransform& matrix)
{
    return {FloatToFixed(matrix.m11()), FloatToFixed(matrix.m12()), FloatToFixed(matrix.m21()),
            FloatToFixed(matrix.m22()), FloatToFixed(matrix.dx()),  FloatToFixed(matrix.dy())};
}

} // namespace host
