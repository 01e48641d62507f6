/*
 * Completes graphics states that are partly open and turns complete ones into the host API's
 * structures. Over works field by field: a value that the content has set wins, and an open one is
 * taken from the inherited state. Initial supplies a complete state to end such a chain with,
 * since a result is complete once the inherited side is. ToGraphicsState and ToTextState read the
 * optionals without a check, so they come last, on a completed state.
 */
#include "host/content/state.h"

#include "host/core/atoms.h"
#include "host/core/fixed.h"

#include <ranges>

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

SharedColor ColorOver(const SharedColor& own, const SharedColor& inherited)
{
    SharedColor color = Either(own, inherited);
    // A form may set components without choosing a space. The test reads through constData because
    // plain access would detach a copy; the write below detaches on purpose, so other holders of
    // this colour keep their open space.
    if (!color.constData()->space)
        color->space = inherited->space;
    return color;
}

QSharedDataPointer<Style> StyleOver(const Style& own, const Style& inherited)
{
    return QSharedDataPointer(new Style{{},
                                        Either(own.dash, inherited.dash),
                                        Either(own.lineWidth, inherited.lineWidth),
                                        Either(own.miterLimit, inherited.miterLimit),
                                        Either(own.lineCap, inherited.lineCap),
                                        Either(own.lineJoin, inherited.lineJoin),
                                        Either(own.renderIntent, inherited.renderIntent),
                                        Either(own.extGState, inherited.extGState),
                                        own.text.Over(inherited.text)});
}

ContentColor ToContentColor(const Color& color)
{
    ContentColor result{.colorSpace = *color.space, .pattern = color.pattern};
    // Components beyond kMaxColorComponents are dropped, as the target array is fixed; with fewer,
    // the rest of it stays as initialised.
    std::ranges::copy(color.components | std::views::take(kMaxColorComponents), result.components.begin());
    return result;
}

State MakeInitialState()
{
    State state;
    state.fill = state.stroke = SharedColor(new Color(ContentColorSpace{AtomFromString("DeviceGray")}));
    // Zero, Atom::None and an empty ObjectKey still count as set here, so Over does not look past
    // them. extGState alone stays open, which ToGraphicsState allows for.
    Style& style = *state.style;
    style.dash = std::make_shared<DashPattern>();
    style.lineWidth = kFixedOne;
    style.miterLimit = FixedFromInt(10);
    style.lineCap = 0;
    style.lineJoin = 0;
    style.renderIntent = Atom::None;
    style.text = {.font = ObjectKey{},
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
    // Example: with a charSpacing of 2 here, the result is open if the others set 3, and 2 if they
    // leave it open. Only whether the other is set matters, not its value.
    return Combined(*this, others, [](const auto& own, const auto& other) { return other ? std::nullopt : own; });
}

const State& State::Initial()
{
    static const State initial = MakeInitialState();
    return initial;
}

State State::Over(const State& inherited) const
{
    return {ColorOver(fill, inherited.fill), ColorOver(stroke, inherited.stroke), StyleOver(*style, *inherited.style)};
}

GraphicsState State::ToGraphicsState() const
{
    // The flag tells a state without an extended graphics state from one that has it, as extGState
    // is filled with an empty value either way.
    return {.flags = GSTATE_PRESENT | (style->extGState ? GSTATE_HAS_EXTGSTATE : 0),
            .fill = ToContentColor(*fill),
            .stroke = ToContentColor(*stroke),
            .dash = *style->dash,
            .lineWidth = *style->lineWidth,
            .miterLimit = *style->miterLimit,
            .lineCap = *style->lineCap,
            .lineJoin = *style->lineJoin,
            .renderIntent = *style->renderIntent,
            .extGState = style->extGState.value_or(ContentExtGState{})};
}

TextState State::ToTextState() const
{
    const TextParameters& text = Text();
    return {.charSpacing = FloatToFixed(*text.charSpacing),
            .wordSpacing = FloatToFixed(*text.wordSpacing),
            .renderMode = *text.renderMode,
            .fontSize = FloatToFixed(*text.fontSize),
            .horizontalScale = FloatToFixed(*text.horizontalScale),
            .rise = FloatToFixed(*text.rise)};
}

} // namespace host
