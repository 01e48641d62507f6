#include "plugin/inspector/info/hit_resources.h"

#include "plugin/platform/frames.h"
#include "plugin/util/color_space.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_compare.h"
#include "plugin/util/cos_utils.h"
#include "plugin/util/text.h"

#include <ranges>

namespace {

struct Lookup {
    HitKind key;
    std::string_view category;
    ValueMatch match;
};

constexpr auto kLookups = std::to_array<Lookup>({
    {HIT_ANNOT_FORM, "XObject", ValueMatch::Same},
    {HIT_ANNOT_IMAGE, "XObject", ValueMatch::Same},
    {HIT_PAGE_FORM, "XObject", ValueMatch::Same},
    {HIT_PAGE_IMAGE, "XObject", ValueMatch::Same},
    {HIT_ANNOT_TEXT, "Font", ValueMatch::SameOrEqual},
    {HIT_PAGE_TEXT, "Font", ValueMatch::SameOrEqual},
    {HIT_ANNOT_PATTERN, "Pattern", ValueMatch::SameOrEqual},
    {HIT_PAGE_PATTERN, "Pattern", ValueMatch::Same},
    {HIT_ANNOT_SHADING, "Shading", ValueMatch::SameOrEqual},
    {HIT_PAGE_SHADING, "Shading", ValueMatch::Same},
    {HIT_ANNOT_EXTGSTATE, "ExtGState", ValueMatch::SameOrEqual},
    {HIT_PAGE_EXTGSTATE, "ExtGState", ValueMatch::SameOrEqual},
    {HIT_ANNOT_STROKE_CS, "ColorSpace", ValueMatch::SameOrEqual},
    {HIT_ANNOT_FILL_CS, "ColorSpace", ValueMatch::SameOrEqual},
    {HIT_PAGE_STROKE_CS, "ColorSpace", ValueMatch::Same},
    {HIT_PAGE_FILL_CS, "ColorSpace", ValueMatch::Same},
});

/// Null for a key that stands for no resources.
const Lookup* FindLookup(const CContentHit& hit, HitKind key)
{
    const auto lookup = std::ranges::find(kLookups, key == HIT_NONE ? hit.m_kind : key, &Lookup::key);
    return lookup != kLookups.end() ? &*lookup : nullptr;
}

DocRef DocOfHit(const CContentHit& hit)
{
    return AcroView::DocOf(AcroView::DocViewOf(hit.m_pageView));
}

/// Those of the content that draws the hit.
CosObj ResourcesAround(const CContentHit& hit)
{
    const int ownCells = IsFormKind(hit.m_kind) || IsImageKind(hit.m_kind) || IsShadingKind(hit.m_kind) ? 1 : 0;
    for (const CosObj cell : hit.m_chain | std::views::reverse | std::views::drop(ownCells)) {
        const CosObj resources = GetFormResources(cell);
        if (IsA(resources, CosType::Dict))
            return resources;
    }
    const OwnedPage page(PDModel::AcquirePage(DocOfHit(hit), hit.m_pageIndex));
    return page ? PDModel::PageResources(page.get()) : CosObj{};
}

CosObj FindContainer(const CContentHit& hit, const Lookup& lookup)
{
    const bool isAppearance = lookup.key == HIT_ANNOT_FORM && hit.m_chain.size() == 2;
    const CosObj container =
        isAppearance ? EntryOf(hit.m_chain.front(), "AP") : EntryOf(ResourcesAround(hit), lookup.category);
    if (isAppearance && IsA(container, CosType::Stream))
        return hit.m_chain.front();
    return IsA(container, CosType::Dict) ? container : CosObj{};
}

template <typename Value>
Value OfSide(const CContentHit& hit, PaintSides sides, const Value& fill, const Value& stroke)
{
    const PaintSides chosen = sides != 0 ? sides : hit.m_paintSides;
    if (chosen & PAINT_FILL)
        return fill;
    return chosen & PAINT_STROKE ? stroke : Value{};
}

/// What a pattern of the hit paints in; the null object for one that brings its own colours.
CosObj ColorSpaceOfPattern(const CContentHit& hit, PaintSides side)
{
    const CosObj pattern = GetHitPatternObj(hit, side);
    const std::optional<int> type = IntegerEntry(pattern, "PatternType");
    if (type == kTilingPattern && IntegerEntry(pattern, "PaintType") == kUncoloredTiling)
        return ElementOf(GetHitColorSpaceObj(hit, side), 1);
    return type == kShadingPattern ? EntryOf(EntryOf(pattern, "Shading"), "ColorSpace") : CosObj{};
}

CosObj UnderlyingColorSpace(const CContentHit& hit, CosObj colorSpace, PaintSides side)
{
    switch (ColorSpaceCode(FamilyNameOf(colorSpace))) {
    case ColorFamily::ICCBased: return EntryOf(ElementOf(colorSpace, 1), "Alternate");
    case ColorFamily::Indexed: return ElementOf(colorSpace, 1);
    case ColorFamily::DeviceN:
    case ColorFamily::Separation: return ElementOf(colorSpace, 2);
    case ColorFamily::Pattern: return ColorSpaceOfPattern(hit, side);
    default: return {};
    }
}

} // namespace

CosObj GetHitResources(const CContentHit& hit, HitKind key)
{
    const Lookup* const lookup = FindLookup(hit, key);
    return lookup ? AttemptOr({}, [&] { return FindContainer(hit, *lookup); }) : CosObj{};
}

CosObj GetHitColorSpaceObj(const CContentHit& hit, PaintSides sides)
{
    if (IsImageKind(hit.m_kind) || IsShadingKind(hit.m_kind)) {
        const CosObj own = hit.m_chain.empty() ? CosObj{} : EntryOf(hit.m_chain.back(), "ColorSpace");
        if (!hit.m_inlineImage || !IsA(own, CosType::Name) || !DefaultColorSpaceKey(NameOf(own)).empty())
            return own;
        // An inline image cannot refer to an object, so it gives the name of a resource.
        const CosObj resource = EntryOf(GetHitResources(hit, HIT_PAGE_FILL_CS), NameOf(own));
        return IsNull(resource) ? own : resource;
    }

    const CosObj object = OfSide(hit, sides, hit.m_fillCSObj, hit.m_strokeCSObj);
    const QString family = OfSide(hit, sides, hit.m_fillCSName, hit.m_strokeCSName);
    if (!IsNull(object) || family.isEmpty())
        return object;
    return Cos::NewName(PDModel::CosDocOf(DocOfHit(hit)), Placement::Direct, AtomOf(family));
}

CosObj GetHitPatternObj(const CContentHit& hit, PaintSides sides)
{
    return OfSide(hit, sides, hit.m_fillPatternObj, hit.m_strokePatternObj);
}

CosObj GetHitShadingObj(const CContentHit& hit, PaintSides sides)
{
    return OfSide(hit, sides, hit.m_fillShadingObj, hit.m_strokeShadingObj);
}

ResourceName GetHitResourceName(const CContentHit& hit, CosObj object, HitKind key)
{
    const Lookup* const lookup = FindLookup(hit, key);
    if (!lookup || IsNull(object))
        return {};
    if (lookup->category == "ColorSpace" && IsA(object, CosType::Name)) {
        if (NameOf(object) != "Pattern")
            return {};
        const bool isFill = key == HIT_ANNOT_FILL_CS || key == HIT_PAGE_FILL_CS;
        return GetHitResourceName(hit, GetHitPatternObj(hit, isFill ? PAINT_FILL : PAINT_STROKE),
                                  hit.m_inAnnot ? HIT_ANNOT_PATTERN : HIT_PAGE_PATTERN);
    }

    const CosObj container = GetHitResources(hit, key);
    if (IsNull(container))
        return {};
    // The search also takes a dictionary that has more entries than the wanted one for its equal.
    const FoundEntry found = FindDictKeyForValue(container, object, lookup->match);
    const std::string_view name = found && CosObjDeepEqual(found.value, object) ? Core::AtomText(found.key) : "";
    return name.empty() ? ResourceName{"Unknown", object} : ResourceName{ToByteArray(name), found.value};
}

QString FormatResNameLine(const CContentHit& hit, CosObj object, HitKind key)
{
    const ResourceName resource = GetHitResourceName(hit, object, key);
    if (resource.name.isEmpty())
        return {};
    const QString name = PdfTextToCString(BytesOf(resource.name));
    if (Cos::IsIndirect(resource.object))
        return Format("ResName: %s  (ID:%d)", name, Cos::ObjectNumber(resource.object));
    return Format("ResName: %s", name);
}

std::string_view DefaultColorSpaceKey(std::string_view family)
{
    switch (ColorSpaceCode(family)) {
    case ColorFamily::DeviceGray: return "DefaultGray";
    case ColorFamily::DeviceRGB: return "DefaultRGB";
    case ColorFamily::DeviceCMYK: return "DefaultCMYK";
    default: return {};
    }
}

CosObj ResolveDefaultColorSpace(const CContentHit& hit, CosObj resources, CosObj colorSpace, PaintSides side)
{
    for (int depth = 0; depth < kMaxColorSpaceDepth; ++depth) {
        if (const std::string_view key = DefaultColorSpaceKey(FamilyNameOf(colorSpace)); !key.empty())
            return EntryOf(resources, key);
        colorSpace = UnderlyingColorSpace(hit, colorSpace, side);
    }
    return {};
}

CosObj GetHitDefaultColorSpaceObj(const CContentHit& hit, PaintSides side)
{
    return ResolveDefaultColorSpace(hit, GetHitResources(hit, HIT_ANNOT_FILL_CS), GetHitColorSpaceObj(hit, side), side);
}
