/*
 * Turns entries of PDF dictionaries and arrays into plain numbers, atoms and bounds for the code
 * that builds items. Colour spaces are told apart by the name of their family, which also decides
 * where the component count is found.
 */
#include "host/content/object_facts.h"

#include "host/pdf/boxes.h"

namespace host {
namespace {

// Read as 64 bits and then clamped, so that 4294967297 gives the largest int and does not wrap
// around to 1.
int IntegerEntry(pdf_obj* dict, const char* key)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(
        std::clamp<std::int64_t>(pdf_to_int64(Context(), Entry(dict, key)), Limits::min(), Limits::max()));
}

} // namespace

Bounds BoundsOf(pdf_obj* rectangle)
{
    if (pdf_array_len(Context(), rectangle) < 4)
        return {};
    return {{NumberAt(rectangle, 0), NumberAt(rectangle, 1)}, {NumberAt(rectangle, 2), NumberAt(rectangle, 3)}};
}

// A space is written either as a bare name or as an array that starts with it: /DeviceRGB, or
// [/ICCBased 5 0 R].
Atom FamilyOfColorSpace(pdf_obj* colorSpace)
{
    return AtomOf(pdf_is_array(Context(), colorSpace) ? pdf_array_get(Context(), colorSpace, 0) : colorSpace);
}

int ComponentsOfColorSpace(Atom family, pdf_obj* colorSpace)
{
    const std::string_view name = AtomText(family);
    if (name == "DeviceGray" || name == "CalGray" || name == "Indexed" || name == "Separation")
        return 1;
    if (name == "DeviceRGB" || name == "CalRGB" || name == "Lab")
        return 3;
    if (name == "DeviceCMYK")
        return 4;

    pdf_obj* const parameter = pdf_array_get(Context(), colorSpace, 1);
    const int count = name == "ICCBased"  ? IntegerEntry(parameter, "N")
                      : name == "DeviceN" ? pdf_array_len(Context(), parameter)
                                          : 0;
    // A count above kMaxColorComponents is answered with 0, like one that is missing.
    return count > 0 && std::cmp_less_equal(count, kMaxColorComponents) ? count : 0;
}

ImageAttributes AttributesOfImage(pdf_obj* image, pdf_obj* colorSpace)
{
    // A mask has one bit per component, whatever its BitsPerComponent entry says.
    const bool isMask = pdf_to_bool(Context(), Entry(image, "ImageMask"));
    const Atom intent = AtomOf(Entry(image, "Intent"));
    return {.flags = AtomText(FamilyOfColorSpace(colorSpace)) == "Indexed" ? IMAGE_IS_INDEXED : 0,
            .width = IntegerEntry(image, "Width"),
            .height = IntegerEntry(image, "Height"),
            .bitsPerComponent = isMask ? 1 : IntegerEntry(image, "BitsPerComponent"),
            .intent = intent != Atom::None ? intent : Atom::Invalid};
}

} // namespace host
