/*
 * Describes the paint of one side of a hit: its colour space with the colour values, or its
 * pattern. DescribePaintColorSpace gathers the objects into a Paint and chooses by family name
 * between WritePattern and WriteColorValue. An uncoloured tiling leads back to WriteColorValue
 * with the underlying space, because the colour is given in that one. The writers share one string
 * and append to it in reading order, which is why a host error halfway still leaves a useful
 * beginning.
 */
#include "plugin/inspector/info/color_value_text.h"

#include "plugin/inspector/info/color_space_text.h"
#include "plugin/inspector/info/hit_resources.h"
#include "plugin/inspector/info/text_pieces.h"
#include "plugin/util/color_space.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_utils.h"
#include "plugin/util/text.h"

namespace {

constexpr qsizetype kValuesLineLength = 60;

/// A colour, with what it takes to describe it.
struct Paint {
    CosObj colorSpace;
    CosObj resources;
    ContentColor color;
    QString indent = {};
    bool showNumber = false;

    // The index is not checked here, so callers have to keep it below kMaxColorComponents.
    double Component(int index) const { return ToDouble(color.components[static_cast<std::size_t>(index)]); }
    // A colour space may report more components than a ContentColor has room for. Loops over the
    // components must use this count, while the total shown to the user comes straight from
    // ComponentCountOf.
    int ComponentsHeld() const { return std::min<int>(ComponentCountOf(colorSpace), kMaxColorComponents); }

    /// What there is to say of the colour space beyond its family.
    QString SpaceDetails(const QString& moreIndent = {}) const
    {
        return DescribeColorSpace(colorSpace, resources,
                                  {.indent = indent + moreIndent, .omitFamily = true, .showNumber = showNumber});
    }
};

// Each of these appends as it goes, so that a host error leaves what was told before it.

void WriteDeviceNColor(QString& text, const Paint& paint)
{
    text += Format(" (%d Components)", ComponentCountOf(paint.colorSpace));
    text += paint.SpaceDetails("   ");
    text += '\n' + paint.indent + "   Color [";
    const QStringList names = ColorantNames(paint.colorSpace);
    qsizetype column = paint.indent.size() + 7;
    for (int i = 0, count = paint.ComponentsHeld(); i < count; ++i) {
        // The component count comes from the host and the names from the array, so the two can
        // differ; a component beyond the list is shown as "No Name".
        const QString entry = Format("%s: %.3f, ", names.value(i, "No Name"), paint.Component(i));
        column += entry.size();
        text += column > kValuesLineLength ? '\n' + paint.indent + entry : entry;
    }
    text += ']';
}

void WriteIccColor(QString& text, const Paint& paint)
{
    text += paint.SpaceDetails();
    text += '\n' + paint.indent + "   Color [";
    // ICC components have no names of their own here, so they are lettered by position: index 0
    // gives A, index 2 gives C.
    for (int i = 0, count = paint.ComponentsHeld(); i < count; ++i)
        text += Format("%c: %.3f, ", 'A' + i, paint.Component(i));
    text += ']';
}

/// Nothing for a pattern.
void WriteColorValue(QString& text, std::string_view family, const Paint& paint)
{
    // Each index becomes one argument of the format, so the number of indexes has to match the
    // number placeholders after the indent. The details are worked out before the call: when that
    // raises a host error, neither they nor the colour line are added.
    const auto withLine = [&](const QString& details, const char* format, auto... indexes) {
        text += details;
        text += Format(format, paint.indent, paint.Component(indexes)...);
    };
    // The caller has already written the family, so it is omitted and what remains is the Default
    // space that stands in for it, if there is one.
    const auto defaultSpace = [&] {
        return DescribeColorSpaceByName(family, paint.resources, {.indent = paint.indent, .omitFamily = true});
    };

    if (family == "DeviceRGB" || family == "CalRGB")
        withLine(defaultSpace(), "\n%s   Color [R:%.3f, G:%.3f, B:%.3f]", 0, 1, 2);
    else if (family == "DeviceGray" || family == "CalGray")
        withLine(defaultSpace(), "\n%s   Color [G: %.3f]", 0);
    else if (family == "DeviceCMYK")
        withLine(defaultSpace(), "\n%s   Color [C:%.3f M:%.3f Y:%.3f K:%.3f]", 0, 1, 2, 3);
    else if (family == "DeviceN")
        WriteDeviceNColor(text, paint);
    else if (family == "ICCBased")
        WriteIccColor(text, paint);
    else if (family == "Indexed")
        withLine(paint.SpaceDetails(), "\n%s   Value: [ %.3f ]", 0);
    else if (family == "Separation")
        withLine(paint.SpaceDetails(), "\n%s   Color [%.3f]", 0);
    else if (family == "Lab")
        withLine(paint.SpaceDetails(), "\n%s   Color [ L:%.2f, a:%.3f, b:%.3f ]", 0, 1, 2);
}

void WriteTiling(QString& text, CosObj pattern, const Paint& paint)
{
    text += "   (Tiling)";
    const std::optional<double> xStep = GetNumberAsDouble(EntryOf(pattern, "XStep"));
    const std::optional<double> yStep = GetNumberAsDouble(EntryOf(pattern, "YStep"));
    // The steps are shown as a pair or not at all.
    if (xStep && yStep) {
        const double x = *xStep;
        const double y = *yStep;
        text += Format("\n      XStep: %.3f YStep: %.3f (%.3f %.3f inches)", x, y, ToInches(x), ToInches(y));
    }

    // A PaintType that is absent or has another value matches neither branch and adds nothing.
    const std::optional<int> paintType = IntegerEntry(pattern, "PaintType");
    if (paintType == kColoredTiling) {
        text += "\n      (Self-Contained Color Info)";
    } else if (paintType == kUncoloredTiling) {
        text += "\n      (Requires Color Info: ";
        // The space of such a pattern is an array like [/Pattern /DeviceRGB], and the components
        // of the hit's colour belong to element 1. Components 1, 0, 0 are thus written as R:1.000,
        // G:0.000, B:0.000 under DeviceRGB.
        const Paint underlying{ElementOf(paint.colorSpace, 1), paint.resources, paint.color, "      ", true};
        const std::string_view family = FamilyNameOf(underlying.colorSpace);
        text += FromHostEncoding(family) + ')';
        WriteColorValue(text, family, underlying);
    }
}

void WriteShading(QString& text, CosObj shading, CosObj resources)
{
    if (IsNull(DictOf(shading))) {
        text += "  (No Shading Object Found)";
        return;
    }
    text += Cos::IsIndirect(shading) ? Format("  (Shading: (ID:%d) ) ", Cos::ObjectNumber(shading)) : "  (Shading)";
    if (const CosObj colorSpace = EntryOf(shading, "ColorSpace"); !IsNull(colorSpace)) {
        text += '\n';
        text += Enclosed("       Shading ColorSpace: ", DescribeColorSpace(colorSpace, resources, {.indent = "     "}));
    }
}

void WritePattern(QString& text, CosObj pattern, const Paint& paint)
{
    const std::optional<int> type = IntegerEntry(pattern, "PatternType");
    // Without a PatternType nothing is added, and the text ends after the family name.
    if (!type)
        return;
    if (type == kTilingPattern) {
        WriteTiling(text, pattern, paint);
    } else if (type != kShadingPattern) {
        text += "  (Unknown Pattern Type)";
    } else {
        WriteShading(text, EntryOf(pattern, "Shading"), paint.resources);
        if (IsA(EntryOf(pattern, "ExtGState"), CosType::Dict))
            text += "\n   Has Extended Graphics State";
    }
}

} // namespace

QString DescribePaintColorSpace(const CContentHit& hit, PaintSides side)
{
    const QString& family = side == PAINT_FILL ? hit.m_fillCSName : hit.m_strokeCSName;
    QString text = "   ColorSpace:  " + family;
    const bool failed = Attempt([&] {
                            // The fill key serves the stroke side as well: GetHitResources takes
                            // from it just the category, which is ColorSpace for both.
                            const Paint paint{GetHitColorSpaceObj(hit, side), GetHitResources(hit, HIT_PAGE_FILL_CS),
                                              ColorOfSide(hit.m_gstate, side)};
                            if (family == "Pattern")
                                WritePattern(text, GetHitPatternObj(hit, side), paint);
                            else
                                WriteColorValue(text, BytesOf(ToHostEncoding(family)), paint);
                        }).has_value();
    // The message follows whatever the writers had appended before the error.
    if (failed)
        text += "Error Acquiring ColorSpace";
    return text;
}
