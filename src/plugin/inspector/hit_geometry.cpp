#include "plugin/inspector/hit_geometry.h"

namespace {

constexpr Fixed WholeUnits(Fixed value)
{
    return value & ~(kFixedOne - 1);
}

} // namespace

FixedRect ApplyInsets(const FixedRect& box, const Insets& insets)
{
    return {FixedSum(box.left, insets.left), FixedDifference(box.top, insets.top),
            FixedDifference(box.right, insets.right), FixedSum(box.bottom, insets.bottom)};
}

FixedRect GrowRect(const FixedRect& box, Fixed margin)
{
    const Fixed inset = FixedDifference(0, margin);
    return ApplyInsets(box, {inset, inset, inset, inset});
}

Insets ComputeHitInsets(const FixedRect& parentBox, const FixedRect& box, const Insets& parentInsets, Fixed margin)
{
    const auto inset = [margin](Fixed lower, Fixed upper, Fixed parentInset) {
        return WholeUnits(lower) <= WholeUnits(upper) ? FixedSum(parentInset, margin) : 0;
    };
    return {inset(box.left, parentBox.left, parentInsets.left), inset(parentBox.top, box.top, parentInsets.top),
            inset(parentBox.right, box.right, parentInsets.right),
            inset(box.bottom, parentBox.bottom, parentInsets.bottom)};
}

FixedMatrix GetPageRotationMatrix(int angle, Fixed width, Fixed height)
{
    switch (angle) {
    case 90: return {0, kFixedOne, -kFixedOne, 0, 0, width};
    case 180: return {-kFixedOne, 0, 0, -kFixedOne, width, height};
    case 270: return {0, -kFixedOne, kFixedOne, 0, height, 0};
    default: return {};
    }
}

FixedRect RotateNoRotateRect(const FixedRect& rect, int angle)
{
    const Fixed width = FixedDifference(rect.right, rect.left);
    const Fixed height = FixedDifference(rect.top, rect.bottom);
    switch (angle) {
    case 90: return {rect.left, FixedSum(rect.top, width), FixedSum(rect.left, height), rect.top};
    case 180: return {FixedDifference(rect.left, width), FixedSum(rect.top, height), rect.left, rect.top};
    case 270:
    case -90: return {FixedDifference(rect.left, height), rect.top, rect.left, FixedDifference(rect.top, width)};
    default: return rect;
    }
}
