// The arithmetic of the hit test. All of it saturates.
#pragma once

#include "plugin/inspector/content_hit.h"

/// The box drawn in by the insets; negative ones grow it.
FixedRect ApplyInsets(const FixedRect& box, const Insets& insets);

/// The box with the margin added on every side.
FixedRect GrowRect(const FixedRect& box, Fixed margin);

/// An element that reaches a side of its parent, in whole units, is drawn in from that side by one margin
/// more than the parent, so that a point along the common edge reaches the parent.
Insets ComputeHitInsets(const FixedRect& parentBox, const FixedRect& box, const Insets& parentInsets, Fixed margin);

/// Turns a box of that size against a page's rotation; the identity for any angle but 90, 180 and 270.
FixedMatrix GetPageRotationMatrix(int angle, Fixed width, Fixed height);

/// The part of a page rotated by the angle that a NoRotate annotation with this /Rect covers: the rectangle
/// turned about its upper left corner. An angle that is no quarter turn leaves it as it is.
FixedRect RotateNoRotateRect(const FixedRect& rect, int angle);
