#include "plugin/util/graphics_state.h"

#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"

ContentColor ColorOfSide(const GraphicsState& state, PaintSides side)
{
    switch (side) {
    case PAINT_FILL: return state.fill;
    case PAINT_STROKE: return state.stroke;
    default: return {};
    }
}

CosObj GetGStateColorSpaceObj(const GraphicsState& state, PaintSides side)
{
    return AttemptOr({}, [&] { return PDFEditRead::CosObjOfColorSpace(ColorOfSide(state, side).colorSpace); });
}

CosObj GetGStatePatternObj(const GraphicsState& state, PaintSides side)
{
    return AttemptOr({}, [&] {
        const ContentColor color = ColorOfSide(state, side);
        const bool isPattern = PDFEditRead::ColorSpaceFamily(color.colorSpace) == AtomOf("Pattern");
        return isPattern ? PDFEditRead::CosObjOfPattern(color.pattern) : CosObj{};
    });
}

CosObj GetGStateShadingObj(const GraphicsState& state, PaintSides side)
{
    return AttemptOr({}, [&] { return EntryOf(GetGStatePatternObj(state, side), "Shading"); });
}

CosObj GetGStateExtGStateObj(const GraphicsState& state)
{
    if ((state.flags & GSTATE_HAS_EXTGSTATE) == 0)
        return {};
    return AttemptOr({}, [&] { return PDFEditRead::CosObjOfExtGState(state.extGState); });
}
