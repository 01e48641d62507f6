/*
 * Does the fixed-point arithmetic on boxes and matrices. ComputeHitInsets derives an element's
 * insets from its parent's, and ApplyInsets then draws the box in by them; GrowRect is the same
 * step with negative insets. The other functions build matrices or turn a rectangle by quarter
 * turns. The y axis points up, so top is the larger value.
 */
#include "plugin/inspector/hit_geometry.h"

namespace {

constexpr Fixed WholeUnits(Fixed value)
{
    // Clearing the fraction bits rounds down, for negative values too: 2.75 becomes 2 and -0.25
    // becomes -1.
    return value & ~(kFixedOne - 1);
}

void KeepMiddle(Fixed extent, Fixed& first, Fixed& second)
{
    // One inset of half the extent is enough to drop both. For a width of 10, insets of 4 and 4
    // stay, while 5 and 0 become 0 and 0.
    if (std::max(first, second) >= extent / 2)
        first = second = 0;
}

Fixed Width(const FixedRect& box)
{
    return FixedDifference(box.right, box.left);
}

Fixed Height(const FixedRect& box)
{
    return FixedDifference(box.top, box.bottom);
}

} // namespace

FixedRect ApplyInsets(const FixedRect& box, const Insets& insets)
{
    return {FixedSum(box.left, insets.left), FixedDifference(box.top, insets.top),
            FixedDifference(box.right, insets.right), FixedSum(box.bottom, insets.bottom)};
}

FixedRect GrowRect(const FixedRect& box, Fixed margin)
{
    // Subtracting from zero saturates, whereas a plain minus would overflow for the lowest value.
    const Fixed inset = FixedDifference(0, margin);
    return ApplyInsets(box, {inset, inset, inset, inset});
}

Insets ComputeHitInsets(const FixedRect& parentBox, const FixedRect& box, const Insets& parentInsets, Fixed margin)
{
    const auto inset = [margin](Fixed lower, Fixed upper, Fixed parentInset) {
        // With a margin of 2 and a parent inset of 2, an element at 10.75 in a parent that starts
        // at 10 gets 4, since both round to 10. At 11 it gets 0, not the parent's inset. For top
        // and right the parent's side is passed as the lower one, so sticking out counts as
        // reaching.
        return WholeUnits(lower) <= WholeUnits(upper) ? FixedSum(parentInset, margin) : 0;
    };
    Insets insets{inset(box.left, parentBox.left, parentInsets.left), inset(parentBox.top, box.top, parentInsets.top),
                  inset(parentBox.right, box.right, parentInsets.right),
                  inset(box.bottom, parentBox.bottom, parentInsets.bottom)};
    KeepMiddle(Width(box), insets.left, insets.right);
    KeepMiddle(Height(box), insets.top, insets.bottom);
    return insets;
}

FixedMatrix GetPageRotationMatrix(int angle)
{
    switch (angle) {
    // This takes (x, y) to (-y, x), a quarter turn counterclockwise.
    case 90: return {0, kFixedOne, -kFixedOne, 0};
    case 180: return {-kFixedOne, 0, 0, -kFixedOne};
    case 270: return {0, -kFixedOne, kFixedOne, 0};
    default: return {};
    }
}

FixedMatrix FitRect(const FixedRect& from, const FixedRect& onto)
{
    const auto ratio = [](Fixed wanted, Fixed given) {
        // A box without extent keeps scale 1, which also avoids dividing by zero.
        return given == 0 ? kFixedOne : AcroSupport::FixedDivide(wanted, given);
    };
    const Fixed scaleX = ratio(Width(onto), Width(from));
    const Fixed scaleY = ratio(Height(onto), Height(from));
    // To fit 10 to 20 onto 100 to 120, the scale is 2 and the offset 100 - 2 * 10 = 80, so 10
    // lands on 100 and 20 on 120.
    return {.a = scaleX,
            .d = scaleY,
            .h = FixedDifference(onto.left, AcroSupport::FixedMultiply(scaleX, from.left)),
            .v = FixedDifference(onto.bottom, AcroSupport::FixedMultiply(scaleY, from.bottom))};
}

FixedRect RotateNoRotateRect(const FixedRect& rect, int angle)
{
    const Fixed width = Width(rect);
    const Fixed height = Height(rect);
    switch (angle) {
    // The upper left corner stays fixed while width and height change places. Left 10, top 50,
    // right 40, bottom 30 becomes left 10, top 80, right 30, bottom 50.
    case 90: return {rect.left, FixedSum(rect.top, width), FixedSum(rect.left, height), rect.top};
    case 180: return {FixedDifference(rect.left, width), FixedSum(rect.top, height), rect.left, rect.top};
    case 270:
    // The same rectangle becomes left -10, top 50, right 10, bottom 20.
    case -90: return {FixedDifference(rect.left, height), rect.top, rect.left, FixedDifference(rect.top, width)};
    default: return rect;
    }
}
