/*
 * Asks fontconfig for the installed fonts on first use and answers lookups by PostScript name from
 * the sorted list that results. A lookup goes from strict to loose: the folded name, then the face
 * that the name parses to, then that face in families of equal widths. The pointers handed out
 * lead into one static vector, so whoever changes its length makes them dangle.
 */
#include "host/fonts/system_fonts.h"

#include "host/fonts/font_names.h"

#include <QFile>

#include <fontconfig/fontconfig.h>

namespace host {
namespace {

/// Each row holds families with the same character widths. The first that is installed stands in for the others.
/// A family that leads a row goes by that row, which puts the ones of the same design first.
const std::vector<std::vector<std::string_view>> kMetricTwins{
    {"Arial", "LiberationSans", "Arimo", "Helvetica", "NimbusSans"},
    {"Helvetica", "NimbusSans", "Arial", "LiberationSans", "Arimo"},
    {"Helvetica-Narrow", "ArialNarrow", "LiberationSansNarrow", "NimbusSansNarrow"},
    {"TimesNewRoman", "LiberationSerif", "Tinos", "Times", "NimbusRoman"},
    {"Times", "NimbusRoman", "TimesNewRoman", "LiberationSerif", "Tinos"},
    {"Courier", "NimbusMonoPS", "CourierNew", "LiberationMono", "Cousine"},
    {"Symbol", "StandardSymbolsPS"},
    {"ZapfDingbats", "D050000L"},
    {"Palatino", "P052"},
    {"NewCenturySchlbk", "C059"},
    {"Calibri", "Carlito"},
    {"Cambria", "Caladea"},
};

// The release function is a constructor argument, and unique_ptr does not call it for a null
// pointer.
template <typename Type>
using Owned = std::unique_ptr<Type, void (*)(Type*)>;

// The text stays the pattern's own, so it must be copied before the font set is destroyed. A
// missing property reads as "", which ListFonts() then rejects as a name or as a format.
const char* TextOf(const FcPattern* font, const char* property)
{
    FcChar8* text = nullptr;
    const bool found = FcPatternGetString(font, property, 0, &text) == FcResultMatch;
    return found ? reinterpret_cast<const char*>(text) : "";
}

// Takes fontconfig's spelling of the formats. None for the others, which keeps such fonts out of
// the list.
std::optional<FontFormat> FormatNamed(std::string_view name)
{
    if (name == "TrueType")
        return FontFormat::TrueType;
    if (name == "CFF")
        return FontFormat::Cff;
    if (name == "Type 1")
        return FontFormat::Type1;
    return std::nullopt;
}

std::vector<SystemFont> ListFonts()
{
    const Owned<FcPattern> everything(FcPatternCreate(), FcPatternDestroy);
    const Owned<FcObjectSet> properties(FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FONTFORMAT, FC_FILE, FC_INDEX, nullptr),
                                        FcObjectSetDestroy);
    const Owned<FcFontSet> listed(FcFontList(nullptr, everything.get(), properties.get()), FcFontSetDestroy);
    if (!listed)
        return {};

    std::vector<SystemFont> fonts;
    for (const FcPattern* font : std::span(listed->fonts, listed->nfont)) {
        const std::string name = TextOf(font, FC_POSTSCRIPT_NAME);
        const auto format = FormatNamed(TextOf(font, FC_FONTFORMAT));
        int faceIndex = 0;
        // The index stays 0, the first face of the file, when the pattern has none.
        FcPatternGetInteger(font, FC_INDEX, 0, &faceIndex);
        if (format && !name.empty())
            fonts.emplace_back(name, FontFile{*format, QFile::decodeName(TextOf(font, FC_FILE)), faceIndex});
    }
    // Of several files with one name the first is kept, so format and then path decide which that
    // is.
    std::ranges::sort(fonts, {},
                      [](const SystemFont& font) { return std::tie(font.name, font.file.format, font.file.path); });
    // Compares neighbours only, and so relies on the sort by name.
    const auto repeats = std::ranges::unique(fonts, {}, &SystemFont::name);
    fonts.erase(repeats.begin(), repeats.end());
    return fonts;
}

template <typename Key, typename KeyOfName>
SystemFont* FindBy(const Key& wanted, KeyOfName keyOf)
{
    const auto fonts = SystemFonts();
    const auto found = std::ranges::find(fonts, wanted, [&](const SystemFont& font) { return keyOf(font.name); });
    return found != fonts.end() ? &*found : nullptr;
}

// Families are compared as FaceOf() parses them, not as the table spells them. "Helvetica" also
// stands in Arial's row, but it leads its own, so NimbusSans is tried before Arial. "Arimo" leads
// none and gets the first row that has it, Arial's. Empty for a family in no row.
std::span<const std::string_view> MetricTwinsOf(const std::string& family)
{
    const auto isFamily = [&](std::string_view twin) { return FaceOf(twin).family == family; };
    auto row = std::ranges::find_if(kMetricTwins, [&](const auto& twins) { return isFamily(twins.front()); });
    if (row == kMetricTwins.end())
        row =
            std::ranges::find_if(kMetricTwins, [&](const auto& twins) { return std::ranges::any_of(twins, isFamily); });
    return row != kMetricTwins.end() ? std::span(*row) : std::span<const std::string_view>();
}

} // namespace

std::span<SystemFont> SystemFonts()
{
    static std::vector<SystemFont> fonts = ListFonts();
    return fonts;
}

SystemFont* FindSystemFont(std::string_view name)
{
    return FindBy(FoldedName(name), FoldedName);
}

SystemFont* FindSystemFontOrStandIn(std::string_view name)
{
    if (SystemFont* const same = FindSystemFont(name))
        return same;
    Face face = FaceOf(name);
    if (SystemFont* const spelledOtherwise = FindBy(face, FaceOf))
        return spelledOtherwise;
    for (const std::string_view twin : MetricTwinsOf(face.family)) {
        face.family = FaceOf(twin).family;
        if (SystemFont* const standIn = FindBy(face, FaceOf))
            return standIn;
    }
    return nullptr;
}

} // namespace host
