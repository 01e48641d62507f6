#pragma once

#include "plugin/inspector/content_hit.h"

/// The colour space and the colour, or the pattern, that one side of a path or text run is painted with.
/// Never raises.
QString DescribePaintColorSpace(const CContentHit& hit, PaintSides side);
