#include "host/content/state.h"

#include "host/core/atoms.h"
#include "host/core/fixed.h"

namespace host {
namespace {

template <typename Nullable>
const Nullable& Either(const Nullable& own, const Nullable& inherited)
{
    return own ? own : inherited;
}

template <typename Combine>
TextParameters Combined(const TextParameters& a, const TextParameters& b, Combine combine)
{
    return {combine(a.font, b.font),
            combine(a.fontSize, b.fontSize),
            combine(a.charSpacing, b.charSpacing),
            combine(a.wordSpacing, b.wordSpacing),
            combine(a.horizontalScale, b.horizontalScale),
            combine(a.leading, b.leading),
            combine(a.rise, b.rise),
            combine(a.renderMode, b.renderMode)};
}

std::shared_ptr<const Color> ColorOver(const std::shared_ptr<const Color>& own,
                                       const std::shared_ptr<const Color>& inherited)
{
    if (!own || own->space)
        return Either(own, inherited);
    return std::make_shared<Color>(Color{inherited->space, own->pattern, own->components});
}

ContentColor ToContentColor(const Color& color)
{
    ContentColor result{.colorSpace = *color.space, .pattern = color.pattern};
    std::ranges::copy(color.components | std::views::take(kMaxColorComponents), result.components.begin());
    return result;
}

State MakeInitialState()
{
    State state;
    state.fill = state.stroke = std::make_shared<Color>(Color{ContentColorSpace{AtomFromString("DeviceGray")}});
    state.dash = std::make_shared<DashPattern>();
    state.lineWidth = kFixedOne;
    state.miterLimit = FixedFromInt(10);
    state.lineCap = 0;
    state.lineJoin = 0;
    state.renderIntent = Atom::None;
    state.text = {.font = ObjectKey{},
                  .fontSize = 0,
                  .charSpacing = 0,
                  .wordSpacing = 0,
                  .horizontalScale = 100,
                  .leading = 0,
                  .rise = 0,
                  .renderMode = 0};
    return state;
}

} // namespace

TextParameters TextParameters::Over(const TextParameters& inherited) const
{
    return Combined(*this, inherited, [](const auto& own, const auto& other) { return Either(own, other); });
}

TextParameters TextParameters::Without(const TextParameters& others) const
{
    return Combined(*this, others, [](const auto& own, const auto& other) { return other ? std::nullopt : own; });
}

const State& State::Initial()
{
    static const State initial = MakeInitialState();
    return initial;
}

State State::Over(const State& inherited) const
{
    return {{},
            ColorOver(fill, inherited.fill),
            ColorOver(stroke, inherited.stroke),
            Either(dash, inherited.dash),
            Either(lineWidth, inherited.lineWidth),
            Either(miterLimit, inherited.miterLimit),
            Either(lineCap, inherited.lineCap),
            Either(lineJoin, inherited.lineJoin),
            Either(renderIntent, inherited.renderIntent),
            Either(extGState, inherited.extGState),
            text.Over(inherited.text)};
}

GraphicsState State::ToGraphicsState() const
{
    return {.flags = GSTATE_PRESENT | (extGState ? GSTATE_HAS_EXTGSTATE : 0),
            .fill = ToContentColor(*fill),
            .stroke = ToContentColor(*stroke),
            .dash = *dash,
            .lineWidth = *lineWidth,
            .miterLimit = *miterLimit,
            .lineCap = *lineCap,
            .lineJoin = *lineJoin,
            .renderIntent = *renderIntent,
            .extGState = extGState.value_or(ContentExtGState{})};
}

TextState State::ToTextState() const
{
    return {.charSpacing = FloatToFixed(*text.charSpacing),
            .wordSpacing = FloatToFixed(*text.wordSpacing),
            .renderMode = *text.renderMode,
            .fontSize = FloatToFixed(*text.fontSize),
            .horizontalScale = FloatToFixed(*text.horizontalScale),
            .rise = FloatToFixed(*text.rise)};
}

} // namespace host
