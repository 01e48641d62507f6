/*
 * Maps colour space names to families and families to component counts through one table. A caller
 * typically passes the result of FamilyNameOf to ColorSpaceCode and that to ColorSpaceComponents:
 * an array beginning with /DeviceN gives ColorFamily::DeviceN and then -1.
 */
#include "plugin/util/color_space.h"

#include "plugin/util/cos_access.h"

namespace {

// The count of ICCBased and DeviceN depends on the rest of the array, which the table does not
// see.
constexpr int kUnknownCount = -1;

struct FamilyRow {
    ColorFamily family;
    std::string_view name;
    int components;
};

constexpr auto kFamilies = std::to_array<FamilyRow>({
    {ColorFamily::Other, "", 0},
    {ColorFamily::CalRGB, "CalRGB", 3},
    {ColorFamily::CalGray, "CalGray", 1},
    {ColorFamily::CalLab, "CalLab", 3},
    {ColorFamily::ICCBased, "ICCBased", kUnknownCount},
    {ColorFamily::DeviceRGB, "DeviceRGB", 3},
    {ColorFamily::DeviceCMYK, "DeviceCMYK", 4},
    {ColorFamily::DeviceGray, "DeviceGray", 1},
    {ColorFamily::Separation, "Separation", 1},
    {ColorFamily::DeviceN, "DeviceN", kUnknownCount},
    {ColorFamily::Indexed, "Indexed", 1},
    {ColorFamily::Pattern, "Pattern", 1},
});

} // namespace

ColorFamily ColorSpaceCode(std::string_view familyName)
{
    const auto row = std::ranges::find(kFamilies, familyName, &FamilyRow::name);
    return row != kFamilies.end() ? row->family : ColorFamily::Other;
}

int ColorSpaceComponents(ColorFamily family)
{
    const auto row = std::ranges::find(kFamilies, family, &FamilyRow::family);
    // A value outside the table counts as unknown, unlike Other, whose row says 0.
    return row != kFamilies.end() ? row->components : kUnknownCount;
}

std::string_view FamilyNameOf(CosObj colorSpace)
{
    // Only the first element is looked at, so an array that begins with another array has no
    // family name.
    return NameOf(IsA(colorSpace, CosType::Array) ? ElementOf(colorSpace, 0) : colorSpace);
}
