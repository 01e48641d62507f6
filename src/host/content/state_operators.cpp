/*
 * Builds the new colours, dash patterns and style values that content operators ask for. Colours
 * and dashes are made as fresh objects instead of being changed in place, so elements that share
 * the earlier ones keep them. Names are looked up in the Resources of the content being parsed,
 * and numbers are converted to Fixed on the way, except text parameters, which stay floats.
 */
#include "host/content/state_operators.h"

#include "host/content/object_facts.h"
#include "host/content/operation_reader.h"
#include "host/content/resources.h"
#include "host/core/atoms.h"
#include "host/core/fixed.h"

namespace host {
namespace {

SharedColor ColorWith(std::optional<ContentColorSpace> space, const Operands& operands)
{
    SharedColor color(new Color(space));
    std::ranges::transform(operands.numbers, std::back_inserter(color->components), FloatToFixed);
    return color;
}

template <typename EntryAt>
std::shared_ptr<const DashPattern> MakeDash(std::size_t count, EntryAt entryAt)
{
    auto dash = std::make_shared<DashPattern>();
    dash->count = static_cast<std::int32_t>(count);
    // The count above is the full length, while at most kMaxDashEntries entries are stored.
    for (std::size_t i = 0; i < std::min(count, kMaxDashEntries); ++i)
        dash->entries[i] = FloatToFixed(entryAt(i));
    return dash;
}

std::optional<float> NumberEntry(pdf_obj* dict, const char* key)
{
    pdf_obj* const value = Entry(dict, key);
    // A missing entry and one of another type both give nullopt, so the caller leaves its value as
    // it was.
    return pdf_is_number(Context(), value) ? std::optional(pdf_to_real(Context(), value)) : std::nullopt;
}

} // namespace

SharedColor InitialColor(const std::string& spaceName, const Resources& resources)
{
    // These four names stand for themselves and are not looked up, so a resource of the same name
    // has no effect.
    const bool isFamily =
        spaceName == "DeviceGray" || spaceName == "DeviceRGB" || spaceName == "DeviceCMYK" || spaceName == "Pattern";
    pdf_obj* const resource = isFamily ? nullptr : resources.Find("ColorSpace", spaceName);
    const Atom family = isFamily ? AtomFromString(spaceName) : FamilyOfColorSpace(resource);

    SharedColor color(new Color(ContentColorSpace{family, resources.HandleOf(resource)}));
    // CMYK starts as 0 0 0 1, which is black, and each colorant of Separation or DeviceN starts at
    // full tint: three colorants give three ones. Other families get no components.
    if (AtomText(family) == "DeviceCMYK")
        color->components = {0, 0, 0, kFixedOne};
    else if (AtomText(family) == "Separation" || AtomText(family) == "DeviceN")
        std::fill_n(std::back_inserter(color->components), ComponentsOfColorSpace(family, resource), kFixedOne);
    return color;
}

SharedColor DeviceColor(std::string_view family, const Operands& operands)
{
    return ColorWith(ContentColorSpace{AtomFromString(family)}, operands);
}

SharedColor ChangedColor(const Color* current, const Operands& operands, const Resources& resources)
{
    // With no current colour the space stays open, and State::Over fills it in from the place that
    // draws the form.
    SharedColor color = ColorWith(current ? current->space : std::nullopt, operands);
    if (!operands.name.empty())
        color->pattern.object = resources.HandleOf(resources.Find("Pattern", operands.name));
    return color;
}

std::shared_ptr<const DashPattern> DashOf(const Operands& operands)
{
    return MakeDash(operands.arrayNumbers.size(), [&](std::size_t i) { return operands.arrayNumbers[i].value; });
}

std::int32_t WholeNumber(float number)
{
    // Going through Fixed bounds the value before it becomes an integer, and the division cuts
    // towards zero: 1.7 gives 1.
    return FloatToFixed(number) / kFixedOne;
}

void ApplyExtGState(Style& style, const std::string& name, const Resources& resources)
{
    fz_context* const ctx = Context();
    pdf_obj* const dict = resources.Find("ExtGState", name);
    if (!pdf_is_dict(ctx, dict))
        return;

    style.extGState = ContentExtGState{resources.HandleOf(dict)};
    if (const auto width = NumberEntry(dict, "LW"))
        style.lineWidth = FloatToFixed(*width);
    if (const auto limit = NumberEntry(dict, "ML"))
        style.miterLimit = FloatToFixed(*limit);
    if (const auto cap = NumberEntry(dict, "LC"))
        style.lineCap = WholeNumber(*cap);
    if (const auto join = NumberEntry(dict, "LJ"))
        style.lineJoin = WholeNumber(*join);
    if (const Atom intent = AtomOf(Entry(dict, "RI")); intent != Atom::None)
        style.renderIntent = intent;
    // The dash array is nested as the first element of D. An empty one still replaces the pattern,
    // with a count of 0, which means a solid line.
    if (pdf_obj* const dash = pdf_array_get(ctx, Entry(dict, "D"), 0); pdf_is_array(ctx, dash)) {
        style.dash = MakeDash(pdf_array_len(ctx, dash),
                              [&](std::size_t i) { return pdf_array_get_real(ctx, dash, static_cast<int>(i)); });
    }
    // Font is an array of a font and its size, so both are set together.
    if (pdf_obj* const font = Entry(dict, "Font"); pdf_is_array(ctx, font)) {
        style.text.font = ObjectKey{resources.HandleOf(pdf_array_get(ctx, font, 0))};
        style.text.fontSize = pdf_array_get_real(ctx, font, 1);
    }
}

} // namespace host
