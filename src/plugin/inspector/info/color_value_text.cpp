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

    double Component(int index) const { return ToDouble(color.components[static_cast<std::size_t>(index)]); }
    int ComponentsHeld() const { return std::min<int>(ComponentCountOf(colorSpace), kMaxColorComponents); }

    /// What there is to say of the colour space beyond its family.
    QString SpaceDetails(const QString& moreIndent = {}) const
    {
        return DescribeColorSpace(colorSpace, resources,
                                  {.indent = indent + moreIndent, .omitFamily = true, .showNumber = showNumber});
    }
};

QString DescribeDeviceNColor(const Paint& paint)
{
    QString text = Format(" (%d Components)", ComponentCountOf(paint.colorSpace)) + paint.SpaceDetails("   ") + '\n'
                   + paint.indent + "   Color [";
    const QStringList names = ColorantNames(paint.colorSpace);
    qsizetype column = paint.indent.size() + 7;
    for (int i = 0, count = paint.ComponentsHeld(); i < count; ++i) {
        const QString entry = Format("%s: %.3f, ", names.value(i, "No Name"), paint.Component(i));
        column += entry.size();
        text += column > kValuesLineLength ? '\n' + paint.indent + entry : entry;
    }
    return text + ']';
}

QString DescribeIccColor(const Paint& paint)
{
    QString text = paint.SpaceDetails() + '\n' + paint.indent + "   Color [";
    for (int i = 0, count = paint.ComponentsHeld(); i < count; ++i)
        text += Format("%c: %.3f, ", 'A' + i, paint.Component(i));
    return text + ']';
}

/// Empty for a pattern.
QString DescribeColorValue(std::string_view family, const Paint& paint)
{
    const auto line = [&](const char* format, auto... indexes) {
        return Format(format, paint.indent, paint.Component(indexes)...);
    };
    const auto defaultSpace = [&] {
        return DescribeColorSpaceByName(family, paint.resources, {.indent = paint.indent, .omitFamily = true});
    };

    if (family == "DeviceRGB" || family == "CalRGB")
        return defaultSpace() + line("\n%s   Color [R:%.3f, G:%.3f, B:%.3f]", 0, 1, 2);
    if (family == "DeviceGray" || family == "CalGray")
        return defaultSpace() + line("\n%s   Color [G: %.3f]", 0);
    if (family == "DeviceCMYK")
        return defaultSpace() + line("\n%s   Color [C:%.3f M:%.3f Y:%.3f K:%.3f]", 0, 1, 2, 3);
    if (family == "DeviceN")
        return DescribeDeviceNColor(paint);
    if (family == "ICCBased")
        return DescribeIccColor(paint);
    if (family == "Indexed")
        return paint.SpaceDetails() + line("\n%s   Value: [ %.3f ]", 0);
    if (family == "Separation")
        return paint.SpaceDetails() + line("\n%s   Color [%.3f]", 0);
    if (family == "Lab")
        return paint.SpaceDetails() + line("\n%s   Color [ L:%.2f, a:%.3f, b:%.3f ]", 0, 1, 2);
    return {};
}

QString DescribeTiling(CosObj pattern, const Paint& paint)
{
    QString text = "   (Tiling)";
    const std::optional<Fixed> xStep = GetNumberAsFixed(EntryOf(pattern, "XStep"));
    const std::optional<Fixed> yStep = GetNumberAsFixed(EntryOf(pattern, "YStep"));
    if (xStep && yStep) {
        const double x = ToDouble(*xStep);
        const double y = ToDouble(*yStep);
        text += Format("\n      XStep: %.3f YStep: %.3f (%.3f %.3f inches)", x, y, ToInches(x), ToInches(y));
    }

    const std::optional<int> paintType = IntegerEntry(pattern, "PaintType");
    if (paintType == kColoredTiling) {
        text += "\n      (Self-Contained Color Info)";
    } else if (paintType == kUncoloredTiling) {
        const Paint underlying{ElementOf(paint.colorSpace, 1), paint.resources, paint.color, "      ", true};
        const std::string_view family = FamilyNameOf(underlying.colorSpace);
        text += "\n      (Requires Color Info: " + FromHostEncoding(family) + ')';
        text += DescribeColorValue(family, underlying);
    }
    return text;
}

QString DescribeShading(CosObj shading, CosObj resources)
{
    if (IsNull(DictOf(shading)))
        return "  (No Shading Object Found)";
    QString text =
        Cos::IsIndirect(shading) ? Format("  (Shading: (ID:%d) ) ", Cos::ObjectNumber(shading)) : "  (Shading)";
    if (const CosObj colorSpace = EntryOf(shading, "ColorSpace"); !IsNull(colorSpace)) {
        text +=
            '\n'
            + Enclosed("       Shading ColorSpace: ", DescribeColorSpace(colorSpace, resources, {.indent = "     "}));
    }
    return text;
}

QString DescribePattern(CosObj pattern, const Paint& paint)
{
    const std::optional<int> type = IntegerEntry(pattern, "PatternType");
    if (!type)
        return {};
    if (type == kTilingPattern)
        return DescribeTiling(pattern, paint);
    if (type != kShadingPattern)
        return "  (Unknown Pattern Type)";
    const bool hasExtGState = IsA(EntryOf(pattern, "ExtGState"), CosType::Dict);
    return DescribeShading(EntryOf(pattern, "Shading"), paint.resources)
           + (hasExtGState ? "\n   Has Extended Graphics State" : "");
}

} // namespace

QString DescribePaintColorSpace(const CContentHit& hit, PaintSides side)
{
    const QString& family = side == PAINT_FILL ? hit.m_fillCSName : hit.m_strokeCSName;
    return "   ColorSpace:  " + family + AttemptOr("Error Acquiring ColorSpace", [&] {
               const Paint paint{GetHitColorSpaceObj(hit, side), GetHitResources(hit, HIT_PAGE_FILL_CS),
                                 ColorOfSide(hit.m_gstate, side)};
               if (family == "Pattern")
                   return DescribePattern(GetHitPatternObj(hit, side), paint);
               return DescribeColorValue(BytesOf(ToHostEncoding(family)), paint);
           });
}
