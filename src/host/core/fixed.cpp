#include "host/core/fixed.h"

#include "host/core/tables.h"
#include "hostapi/acro_support.h"

#include <charconv>
#include <cmath>

namespace host {
namespace {

/// a x + b y + offset. A double holds these sums closely enough, and they saturate only at the end.
Fixed Combine(Fixed a, Fixed x, Fixed b, Fixed y, Fixed offset = 0)
{
    return FloatToFixed(FixedToFloat(a) * FixedToFloat(x) + FixedToFloat(b) * FixedToFloat(y) + FixedToFloat(offset));
}

Fixed FixedMultiply(Fixed a, Fixed b)
{
    return Combine(a, b, 0, 0);
}

Fixed FixedDivide(Fixed dividend, Fixed divisor)
{
    if (divisor != 0)
        return FloatToFixed(static_cast<double>(dividend) / divisor);
    if (dividend == 0)
        return 0;
    return dividend < 0 ? kFixedMin : kFixedMax;
}

Fixed FixedFromText(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t+"), text.size()));
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return FloatToFixed(value);
}

FixedMatrix ConcatMatrices(const FixedMatrix& outer, const FixedMatrix& inner)
{
    return {
        .a = Combine(outer.a, inner.a, outer.c, inner.b),
        .b = Combine(outer.b, inner.a, outer.d, inner.b),
        .c = Combine(outer.a, inner.c, outer.c, inner.d),
        .d = Combine(outer.b, inner.c, outer.d, inner.d),
        .h = Combine(outer.a, inner.h, outer.c, inner.v, outer.h),
        .v = Combine(outer.b, inner.h, outer.d, inner.v, outer.v),
    };
}

/// The least and the greatest value of a x + b y + offset within the rectangle.
std::pair<Fixed, Fixed> RangeOver(const FixedRect& rect, Fixed a, Fixed b, Fixed offset)
{
    const auto products = [](Fixed factor, Fixed from, Fixed to) {
        return std::minmax({FixedToFloat(factor) * FixedToFloat(from), FixedToFloat(factor) * FixedToFloat(to)});
    };
    const auto [leastX, greatestX] = products(a, rect.left, rect.right);
    const auto [leastY, greatestY] = products(b, rect.bottom, rect.top);
    return {FloatToFixed(leastX + leastY + FixedToFloat(offset)),
            FloatToFixed(greatestX + greatestY + FixedToFloat(offset))};
}

FixedRect TransformRect(const FixedMatrix& matrix, const FixedRect& rect)
{
    const auto [left, right] = RangeOver(rect, matrix.a, matrix.c, matrix.h);
    const auto [bottom, top] = RangeOver(rect, matrix.b, matrix.d, matrix.v);
    return {left, top, right, bottom};
}

} // namespace

Fixed FloatToFixed(double value)
{
    if (std::isnan(value))
        return 0;
    const double raw = std::clamp<double>(value * kFixedOne, kFixedMin, kFixedMax);
    return static_cast<Fixed>(raw + std::copysign(0.5, raw));
}

void BindFixedArithmetic(Tables& tables)
{
    tables.Bind<&FixedMultiply>(AcroSupport::FixedMultiply);
    tables.Bind<&FixedDivide>(AcroSupport::FixedDivide);
    tables.Bind<&FixedFromText>(AcroSupport::FixedFromText);
    tables.Bind<&ConcatMatrices>(AcroSupport::ConcatMatrices);
    tables.Bind<&TransformRect>(AcroSupport::TransformRect);
    tables.Bind<&FixedToFloat>(AcroSupport::FixedToFloat);
    tables.Bind<&FloatToFixed>(AcroSupport::FloatToFixed);
}

} // namespace host
