/*
 * Finds where the objects that a hit is drawn with are listed, and what stands in for its colour
 * spaces. A key is turned into a Lookup, whose category picks the dictionary out of the resources
 * around the hit; GetHitResourceName then searches that dictionary backwards, from value to name.
 * For colour spaces, GetHitColorSpaceObj gives the starting point, and ResolveDefaultColorSpace
 * walks down from it until it meets a device family. The hit is read and not changed, and its
 * chain is taken to run from the outermost object to the innermost.
 */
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

// Page and annotation keys of one kind share a category and may differ in how strictly a value has
// to match. A key that is missing here makes the lookups give the null object or an empty name.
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
    // For a form, an image or a shading the last cell of the chain is the hit object itself, and
    // its own resources do not list it. For an image in form A the search therefore starts at A;
    // for text in A nothing is dropped, and it starts at A too. Cells without a resource
    // dictionary are passed over outwards, and the page comes last.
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
    // A chain of two holds the annotation and its appearance form. That form is not named in any
    // resources, but by an entry of the annotation's AP dictionary.
    const bool isAppearance = lookup.key == HIT_ANNOT_FORM && hit.m_chain.size() == 2;
    const CosObj container =
        isAppearance ? EntryOf(hit.m_chain.front(), "AP") : EntryOf(ResourcesAround(hit), lookup.category);
    // Where AP is itself the stream, the dictionary that lists it is the annotation.
    if (isAppearance && IsA(container, CosType::Stream))
        return hit.m_chain.front();
    return IsA(container, CosType::Dict) ? container : CosObj{};
}

template <typename Value>
Value OfSide(const CContentHit& hit, PaintSides sides, const Value& fill, const Value& stroke)
{
    // Fill wins when both sides are given. When the hit paints neither side, the result is an
    // empty value.
    const PaintSides chosen = sides != 0 ? sides : hit.m_paintSides;
    if (chosen & PAINT_FILL)
        return fill;
    return chosen & PAINT_STROKE ? stroke : Value{};
}

/// The family name that stands for a colour space when its Default is looked for. Where the colour space does not
/// name one, the hit's fill colour space does, whichever side is asked for.
QByteArray FamilyForDefault(const CContentHit& hit, CosObj colorSpace)
{
    const CosObj name = IsA(colorSpace, CosType::Array) ? ElementOf(colorSpace, 0) : colorSpace;
    return IsA(name, CosType::Name) ? ToByteArray(NameOf(name)) : ToHostEncoding(hit.m_fillCSName);
}

/// What a pattern of that side paints in, which may be the null object; none for one that brings its own colours.
std::optional<CosObj> ColorSpaceOfPattern(const CContentHit& hit, PaintSides side)
{
    const bool isFill = side == PAINT_FILL;
    // Exactly one side has to be given; both together count as neither.
    if (!isFill && side != PAINT_STROKE)
        return std::nullopt;
    CosObj colorSpace = isFill ? hit.m_fillCSObj : hit.m_strokeCSObj;
    // In [/Pattern base] the colour is given in the base space, so that is what has to be looked
    // at.
    if (NameOf(ElementOf(colorSpace, 0)) == "Pattern")
        colorSpace = ElementOf(colorSpace, 1);

    const CosObj pattern = isFill ? hit.m_fillPatternObj : hit.m_strokePatternObj;
    const std::optional<int> type = IntegerEntry(pattern, "PatternType");
    // An uncoloured tiling paints in the base space, and a shading pattern in the space of its
    // shading. A coloured tiling sets its colours in its own content, so there is nothing to
    // follow.
    if (type == kTilingPattern && IntegerEntry(pattern, "PaintType") == kUncoloredTiling)
        return colorSpace;
    if (const CosObj shading = EntryOf(pattern, "Shading"); type == kShadingPattern && IsA(shading, CosType::Dict))
        return EntryOf(shading, "ColorSpace");
    return std::nullopt;
}

/// The colour space that this one rests on, which may be the null object; none where it rests on nothing that a
/// Default could stand in for.
std::optional<CosObj> UnderlyingColorSpace(const CContentHit& hit, std::string_view family, CosObj colorSpace,
                                           PaintSides side)
{
    // An absent base or alternate has to end the search. Passed on as the null object, it would
    // make FamilyForDefault fall back on the hit's fill colour space, as is meant to happen for
    // patterns alone.
    const auto unlessNull = [](CosObj object) { return IsNull(object) ? std::nullopt : std::optional(object); };
    switch (ColorSpaceCode(family)) {
    case ColorFamily::ICCBased: {
        const CosObj profile = ElementOf(colorSpace, 1);
        return IsA(profile, CosType::Stream) ? unlessNull(EntryOf(profile, "Alternate")) : std::nullopt;
    }
    case ColorFamily::Indexed: return unlessNull(ElementOf(colorSpace, 1));
    // Both hold their alternate space at index 2, after the family and the colorant names; an
    // Indexed space has its base at index 1.
    case ColorFamily::DeviceN:
    case ColorFamily::Separation: return unlessNull(ElementOf(colorSpace, 2));
    case ColorFamily::Pattern: return ColorSpaceOfPattern(hit, side);
    default: return std::nullopt;
    }
}

} // namespace

CosObj GetHitResources(const CContentHit& hit, HitKind key)
{
    const Lookup* const lookup = FindLookup(hit, key);
    // A host error during the search gives the null object, the same as a category that is not
    // listed.
    return lookup ? AttemptOr({}, [&] { return FindContainer(hit, *lookup); }) : CosObj{};
}

CosObj GetHitColorSpaceObj(const CContentHit& hit, PaintSides sides)
{
    if (IsImageKind(hit.m_kind) || IsShadingKind(hit.m_kind)) {
        const CosObj own = hit.m_chain.empty() ? CosObj{} : EntryOf(hit.m_chain.back(), "ColorSpace");
        // A device name is complete in itself and is returned as it is. Another name in an inline
        // image, say Cs1, is looked up in the ColorSpace resources, and stays a name when it is
        // not found there.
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
    // The family is known but has no object, so a direct name is made for it; callers can then
    // treat it like a colour space from the document.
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
    // A colour space given by name has no entry in the resources. For Pattern, the pattern in use
    // is named instead; the second call has a key of the Pattern category, so it does not come
    // back to this branch.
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
    // A match that fails the full comparison counts as not found. The result is then "Unknown"
    // with the object that was asked for, while a real match carries the value from the
    // dictionary.
    const std::string_view name = found && CosObjDeepEqual(found.value, object) ? Core::AtomText(found.key) : "";
    return name.empty() ? ResourceName{"Unknown", object} : ResourceName{ToByteArray(name), found.value};
}

QString FormatResNameLine(const CContentHit& hit, CosObj object, HitKind key)
{
    const ResourceName resource = GetHitResourceName(hit, object, key);
    if (resource.name.isEmpty())
        return {};
    const QString name = PdfTextToCString(BytesOf(resource.name));
    // The number is that of the resource found, which for the colour space Pattern is the pattern
    // and not the object passed in.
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
    // Each round goes one space deeper. For an Indexed space over an ICCBased one with the
    // alternate DeviceRGB, the first round moves to the base, the second to the alternate, and the
    // third returns the DefaultRGB entry. The limit ends the walk when spaces refer to each other
    // in a circle.
    for (int depth = 0; depth < kMaxColorSpaceDepth; ++depth) {
        const QByteArray family = FamilyForDefault(hit, colorSpace);
        // The first device family decides: when the resources have no entry for it, the search
        // does not go on.
        if (const std::string_view key = DefaultColorSpaceKey(BytesOf(family)); !key.empty())
            return EntryOf(resources, key);
        const std::optional<CosObj> underlying = UnderlyingColorSpace(hit, BytesOf(family), colorSpace, side);
        if (!underlying)
            return {};
        colorSpace = *underlying;
    }
    return {};
}

CosObj GetHitDefaultColorSpaceObj(const CContentHit& hit, PaintSides side)
{
    // Any ColorSpace key would do here, for page hits and strokes too, since the key just selects
    // the category. The side matters for the colour space and for following a pattern.
    return ResolveDefaultColorSpace(hit, GetHitResources(hit, HIT_ANNOT_FILL_CS), GetHitColorSpaceObj(hit, side), side);
}
