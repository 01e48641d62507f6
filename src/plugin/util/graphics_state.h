// The COS objects behind a graphics state. Each getter answers the null object when there is none; none raises.
#pragma once

#include "hostapi/pdf_edit.h"

/// One side of an element's paint, or a set of them.
using PaintSides = std::uint32_t;
inline constexpr PaintSides PAINT_STROKE = 0x1;
inline constexpr PaintSides PAINT_FILL = 0x2;

/// Empty unless the side is exactly one of the two.
ContentColor ColorOfSide(const GraphicsState& state, PaintSides side);

/// Also null for a colour space that the content gives by its family.
CosObj GetGStateColorSpaceObj(const GraphicsState& state, PaintSides side);
CosObj GetGStatePatternObj(const GraphicsState& state, PaintSides side);
/// The /Shading of the side's pattern.
CosObj GetGStateShadingObj(const GraphicsState& state, PaintSides side);
CosObj GetGStateExtGStateObj(const GraphicsState& state);
