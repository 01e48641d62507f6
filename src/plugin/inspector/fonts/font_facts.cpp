/*
 * Reads the name, subtype and embedded program of a font dictionary, and compares font names. The
 * readers reach their entries through DescendantOrSelf, which may raise, so they do so inside
 * AttemptOr and give an empty or false answer when the host raises an error. The name functions
 * need no dictionary: they reduce names to a common form and compare that.
 */
#include "plugin/inspector/fonts/font_facts.h"

#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"

namespace {

constexpr std::array kStandardFamilies{"Helvetica", "Courier", "Symbol", "ZapfDingbats"};
constexpr std::array kStandardStyles{
    "Helvetica-Bold",  "Helvetica-Oblique",   "Helvetica-BoldOblique", "Courier-Bold",
    "Courier-Oblique", "Courier-BoldOblique", "Times-Roman",           "Times-Bold",
    "Times-Italic",    "Times-BoldItalic",
};

/// With its plus sign; 0 when the name has none.
std::size_t SubsetTagLength(std::string_view name)
{
    // "ABCDEF+Foo" stops at index 6 and gives 7, while "Foo" stops at the 'o' and gives 0. The
    // number of capitals is not checked, so "AB+Foo" gives 3.
    const std::size_t end = name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // An empty name or one of capitals alone gives npos, which has to be ruled out before
    // name[end] is read.
    return end != 0 && end != std::string_view::npos && name[end] == '+' ? end + 1 : 0;
}

CosObj DescriptorOf(CosObj font)
{
    return EntryOf(DescendantOrSelf(font), "FontDescriptor");
}

} // namespace

CosObj DescendantOrSelf(CosObj font)
{
    return NameOf(EntryOf(font, "Subtype")) == "Type0" ? ElementOf(EntryOf(font, "DescendantFonts"), 0) : font;
}

QByteArray GetBaseFontName(CosObj font, SubsetTag tag)
{
    return AttemptOr({}, [&] {
        const CosObj dict = DescendantOrSelf(font);
        // A BaseFont that is missing or no name object gives way to the Name entry.
        const CosObj baseFont = EntryOf(dict, "BaseFont");
        const std::string_view name = NameOf(IsA(baseFont, CosType::Name) ? baseFont : EntryOf(dict, "Name"));
        return ToByteArray(tag == SubsetTag::Strip ? name.substr(SubsetTagLength(name)) : name);
    });
}

QString GetFontSubtype(CosObj font, FontLevel level)
{
    return AttemptOr({}, [&] {
        return FromHostEncoding(NameOf(EntryOf(level == FontLevel::Own ? font : DescendantOrSelf(font), "Subtype")));
    });
}

QString GetFontFile3Subtype(CosObj font)
{
    return AttemptOr(
        {}, [&] { return FromHostEncoding(NameOf(EntryOf(EntryOf(DescriptorOf(font), "FontFile3"), "Subtype"))); });
}

bool IsFontEmbedded(CosObj font)
{
    return AttemptOr(false, [&] {
        const CosObj descriptor = DescriptorOf(font);
        const auto isKnown = [&](std::string_view key) { return Cos::DictKnown(descriptor, AtomOf(key)); };
        // The type is tested first, so the keys are looked up only in a dictionary. One key is
        // enough.
        return IsA(descriptor, CosType::Dict) && std::ranges::any_of(kFontFileKeys, isKnown);
    });
}

bool IsCIDFont(CosObj font)
{
    return AttemptOr(false, [&] {
        const CosObj dict = DescendantOrSelf(font);
        return NameOf(EntryOf(dict, "Subtype")).starts_with("CIDFontType")
               || SubsetTagLength(NameOf(EntryOf(dict, "BaseFont"))) > 0;
    });
}

bool IsBase14Font(CosObj font)
{
    const QByteArray name = GetBaseFontName(font, SubsetTag::Strip);
    // Families must match to the letter, but styles may differ in case and separators: "helvetica"
    // fails here, while "times_bold" passes as "Times-Bold".
    return std::ranges::any_of(kStandardFamilies, [&](const char* family) { return name == family; })
           || std::ranges::any_of(kStandardStyles, [&](const char* style) { return FontNamesMatch(name, style); });
}

QByteArray WithoutSeparators(QByteArray fontName)
{
    // The parameter is a copy, so the caller's name stays whole.
    fontName.removeIf([](char character) { return kFontNameSeparators.find(character) != std::string_view::npos; });
    return fontName;
}

QByteArray ComparableFontName(const QByteArray& name)
{
    return WithoutSeparators(name).toLower();
}

bool FontNamesMatch(const QByteArray& a, const QByteArray& b)
{
    return !a.isEmpty() && !b.isEmpty() && ComparableFontName(a) == ComparableFontName(b);
}
