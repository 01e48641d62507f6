// The arithmetic of the hit test. All of it saturates.
#pragma once

#include "plugin/inspector/content_hit.h"

/// Strictly inside.
constexpr bool Contains(const FixedRect& box, FixedPoint point)
{
    return box.left < point.x && point.x < box.right && box.bottom < point.y && point.y < box.top;
}

/// The box drawn in by the insets; negative ones grow it.
FixedRect ApplyInsets(const FixedRect& box, const Insets& insets);

/// The box with the margin added on every side.
FixedRect GrowRect(const FixedRect& box, Fixed margin);

/// An element that reaches a side of its parent, in whole units, is drawn in from that side by one margin
/// more than the parent, so that a point along the common edge reaches the parent. An element so thin
/// that this would take its middle away, such as a rule, keeps its whole width or height.
Insets ComputeHitInsets(const FixedRect& parentBox, const FixedRect& box, const Insets& parentInsets, Fixed margin);

/// Turns about the origin, against a page's rotation; the identity for any angle but 90, 180 and 270.
FixedMatrix GetPageRotationMatrix(int angle);

/// Scales and moves the one box onto the other. An empty box is only moved.
FixedMatrix FitRect(const FixedRect& from, const FixedRect& onto);

/// The part of a page rotated by the angle that a NoRotate annotation with this /Rect covers: the rectangle
/// turned about its upper left corner. An angle that is no quarter turn leaves it as it is.
FixedRect RotateNoRotateRect(const FixedRect& rect, int angle);
