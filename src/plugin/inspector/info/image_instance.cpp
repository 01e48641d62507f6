/*
 * Turns an image's matrix, dictionary and colour space into the numbers that the report prints.
 * The constructor counts the components, then computes the bounds, reads the dictionary and
 * derives the resolution. The dictionary must be read before the resolution, which divides the
 * pixel counts by the edge lengths. The bounds come from whole-unit corner offsets where the image
 * is thick enough, and from the exact corners otherwise.
 */
#include "plugin/inspector/info/image_instance.h"

#include "plugin/inspector/info/text_pieces.h"
#include "plugin/platform/frames.h"
#include "plugin/util/color_space.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_utils.h"

#include <cmath>

namespace {

/// From the image's top left corner to each of its corners.
struct CornerOffsets {
    // The same index in x and y is one corner: top left, then the far end of the top row, the
    // bottom left, and the corner opposite the first.
    std::array<double, 4> x;
    std::array<double, 4> y;
};

// Moves a signed length one unit towards zero: 100 becomes 99 and -100 becomes -99. The callers
// pass lengths of at least one unit, so the sign never flips.
double OneUnitShorter(double length)
{
    return length < 0 ? length + 1 : length - 1;
}

/// Leads to the last whole units that the image covers. None when it is less than a unit thick.
std::optional<CornerOffsets> WholeUnitOffsets(double a, double b, double c, double d)
{
    // The longer component of the row edge becomes the main axis. This keeps the slope between -1
    // and 1, and with the test of run below it keeps the divisions away from zero.
    const bool onItsSide = std::abs(b) > std::abs(a);
    const double run = onItsSide ? -b : a;
    if (std::abs(run) < 1)
        return std::nullopt;
    // The signed distance from the top edge to the bottom edge, measured straight across the main
    // axis. For an upright image with a = 100, d = 50 and b = c = 0 it is -50.
    const double thickness = onItsSide ? a * d / b - c : b * c / a - d;
    if (std::abs(thickness) < 1)
        return std::nullopt;

    const double slope = (onItsSide ? a : b) / run;
    const double along = OneUnitShorter(run);
    const double across = OneUnitShorter(thickness);
    // How far the bottom edge is shifted along the main axis, scaled to the shortened thickness.
    // With a = 100, b = 0, c = 20 and d = 50 it is -20 / 50 * 49 = -19.6, rounded up to -19.
    const double skew = std::ceil((onItsSide ? d : -c) / thickness * across);
    const std::array lengthwise{0.0, along, skew, skew + along};
    const std::array crosswise{0.0, std::ceil(slope * along), std::ceil(slope * skew) + across,
                               std::ceil(slope * (skew + along)) + across};
    // The main axis is y here, and the signs turn back because run was taken as -b.
    if (onItsSide)
        return CornerOffsets{crosswise, {0, -along, -skew, -(skew + along)}};
    return CornerOffsets{lengthwise, crosswise};
}

double DotsPerInch(int pixels, Fixed edgeX, Fixed edgeY)
{
    // The length of the edge itself is used, so turning the image does not change the result: 600
    // pixels along 144 points, or 2 inches, are 300 dpi.
    const double length = std::hypot(ToDouble(edgeX), ToDouble(edgeY));
    return length > 0 ? pixels / ToInches(length) : 0;
}

int WholeNumberEntry(CosObj dict, std::string_view key)
{
    const CosObj entry = EntryOf(dict, key);
    // A missing entry, or one that is not a number, counts as 0.
    return GetNumberAsFixed(entry) ? Cos::IntegerValue(entry) : 0;
}

/// An image's dictionary may use the short keys of an inline image; they count where the long one is null.
int WholeNumberEntry(CosObj image, std::string_view key, std::string_view shortKey)
{
    return WholeNumberEntry(image, IsNull(EntryOf(image, key)) ? shortKey : key);
}

QByteArray ListFilters(CosObj filter)
{
    QByteArray list = ToByteArray(NameOf(filter));
    if (IsA(filter, CosType::Array)) {
        ForEachEntry(filter, [&](CosObj element, CosObj) {
            if (IsA(element, CosType::Name))
                list += ToByteArray(NameOf(element)) + ", ";
        });
    }
    return list;
}

int CountComponents(CosObj colorSpace)
{
    const std::string_view family = FamilyNameOf(colorSpace);
    // In an array colour space this is the element after the family name: the profile stream for
    // ICCBased, the list of colorant names for DeviceN.
    const CosObj parameter = ElementOf(colorSpace, 1);
    if (family == "ICCBased")
        return WholeNumberEntry(parameter, "N");
    if (family == "DeviceN")
        return IsA(parameter, CosType::Array) ? Cos::ArrayLength(parameter) : 0;
    // An Indexed pixel holds a single index, whatever the base colour space is.
    if (family == "CalGray" || family == "Gray" || family == "DeviceGray" || family == "Separation"
        || family == "Indexed")
        return 1;
    if (family == "Lab" || family == "CalRGB" || family == "DeviceRGB" || family == "RGB")
        return 3;
    return family == "DeviceCMYK" || family == "CMYK" ? 4 : 0;
}

} // namespace

CImageInstance::CImageInstance(CosObj image, CosObj colorSpace, const FixedMatrix& ctm)
    : m_components(CountComponents(colorSpace))
{
    ComputeBounds(ctm);
    ReadImageDict(image);
    ComputeResolution(ctm);
}

void CImageInstance::ComputeBounds(const FixedMatrix& ctm)
{
    const double a = ToDouble(ctm.a);
    const double b = ToDouble(ctm.b);
    const double c = ToDouble(ctm.c);
    const double d = ToDouble(ctm.d);
    const std::optional<CornerOffsets> wholeUnits = WholeUnitOffsets(a, b, c, d);
    const CornerOffsets offsets = wholeUnits.value_or(CornerOffsets{{0, a, -c, a - c}, {0, b, -d, b - d}});
    // The whole-unit offsets lead to the start of the last unit, so that unit is added to the
    // size: 99 + 1 = 100 wide and 49 + 1 = 50 high for a = 100 and d = 50. Exact corners need no
    // addition.
    const double lastUnit = wholeUnits ? 1 : 0;

    const auto [left, right] = std::ranges::minmax(offsets.x);
    const auto [bottom, top] = std::ranges::minmax(offsets.y);
    // The image fills the unit square, whose top left corner (0, 1) lands at h + c and v + d.
    m_left = ToDouble(ctm.h) + c + left;
    m_bottom = ToDouble(ctm.v) + d + bottom;
    m_boxWidth = right - left + lastUnit;
    m_boxHeight = top - bottom + lastUnit;
}

void CImageInstance::ReadImageDict(CosObj image)
{
    const CosObj imageMask = EntryOf(image, "ImageMask");
    m_isMask = IsA(imageMask, CosType::Boolean) && Cos::BooleanValue(imageMask);
    m_hasMask = !IsNull(EntryOf(image, "Mask"));
    m_hasSMask = !IsNull(EntryOf(image, "SMask"));
    m_width = WholeNumberEntry(image, "Width", "W");
    m_height = WholeNumberEntry(image, "Height", "H");
    // Needs m_isMask from above; a mask has one bit per pixel, whatever its dictionary says.
    m_bitsPerComponent = m_isMask ? 1 : WholeNumberEntry(image, "BitsPerComponent", "BPC");
    m_filters = ListFilters(EntryOf(image, "Filter"));
    if (IsA(image, CosType::Stream))
        m_streamLength = AttemptOr(0, [&] { return Cos::StreamLength(image); });
}

void CImageInstance::ComputeResolution(const FixedMatrix& ctm)
{
    m_xRes = DotsPerInch(m_width, ctm.a, ctm.b);
    m_yRes = DotsPerInch(m_height, ctm.c, ctm.d);
}
