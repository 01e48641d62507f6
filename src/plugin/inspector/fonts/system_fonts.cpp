/*
 * Finds an installed font for a font dictionary. FindMatchingSysFont cleans the name, asks the
 * host if its version allows, and otherwise tries the name and its variations one by one through
 * LookupSysFont. That function fills the shared list g_sysFonts on first use and searches it from
 * then on. FindSysFontWithAttrs puts a check of the embedding rights on top of the result.
 */
#include "plugin/inspector/fonts/system_fonts.h"

#include "plugin/inspector/fonts/font_facts.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/host_text.h"

#include <QByteArrayList>

#include <vector>

namespace {

struct SYSFONTENTRY {
    QByteArray name;
    QByteArray comparableName; ///< As FontNamesMatch sees it, worked out once.
    SysFontRef font;
};

// Filled by LookupSysFont while it is empty and not refreshed afterwards, so a font installed
// later is not seen.
std::vector<SYSFONTENTRY> g_sysFonts;

constexpr int kFirstHostThatMatchesFonts = 6;

/// The longest name that a PDF may hold. The search tries a variation for each separator, so it stops there.
constexpr qsizetype kMaxFontNameLength = 127;

// The left side is compared to the letter. The commas on the right do not hinder an exact match,
// as LookupSysFont compares names without separators: "TimesNewRomanPSMT,Bold" equals
// "TimesNewRomanPS-MTBold" in that form.
constexpr auto kSystemNames = std::to_array<std::pair<const char*, const char*>>({
    {"Helvetica", "ArialMT"},
    {"Helvetica-Bold", "Arial-BoldMT"},
    {"Helvetica-Oblique", "Arial-ItalicMT"},
    {"Helvetica-BoldOblique", "Arial-BoldItalicMT"},
    {"Times-Roman", "TimesNewRomanPSMT"},
    {"TimesNewRoman", "TimesNewRomanPSMT"},
    {"Times-Bold", "TimesNewRomanPSMT,Bold"},
    {"Times-Italic", "TimesNewRomanPSMT,Italic"},
    {"Times-BoldItalic", "TimesNewRomanPSMT,BoldItalic"},
});

QByteArray NameOfSysFont(SysFontRef font)
{
    return ToByteArray(Core::AtomText(PDSysFont::Name(font)));
}

bool EnumSysFontProc(SysFontRef font, void*)
{
    // A nameless font is left out, because an empty name is contained in any other and would turn
    // up as a partial match for each search.
    if (const QByteArray name = NameOfSysFont(font); !name.isEmpty())
        g_sysFonts.push_back({name, ComparableFontName(name), font});
    return true;
}

/// Empty for a name that is not in the table.
QByteArray MapBase14ToSystemName(const QByteArray& name)
{
    const auto row = std::ranges::find_if(kSystemNames, [&](const auto& names) { return name == names.first; });
    return row != kSystemNames.end() ? row->second : "";
}

/// Some producers append a plus sign and six digits to a font's name.
QByteArray WithoutSerialNumber(const QByteArray& name)
{
    constexpr qsizetype kDigits = 6;
    const auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
    // For "Foo+123456", 10 characters long, plus is 3 and the result is "Foo". Asking for more
    // than 1 keeps short names from being read at a negative index, and leaves at least two
    // characters of the name.
    const qsizetype plus = name.size() - kDigits - 1;
    return plus > 1 && name[plus] == '+' && std::ranges::all_of(name.last(kDigits), isDigit) ? name.first(plus) : name;
}

QByteArray ReplaceFirst(QByteArray text, QByteArrayView before, QByteArrayView after)
{
    // The text must contain the part to replace, as indexOf gives -1 otherwise. The callers here
    // test for it first.
    return text.replace(text.indexOf(before), before.size(), after);
}

/// The name with its slant spelled in the other ways.
QByteArrayList StyleVariants(const QByteArray& name)
{
    QByteArrayList variants;
    if (name.contains("Oblique"))
        variants << ReplaceFirst(name, "Oblique", "Italic");
    if (name.contains("Italic"))
        variants << ReplaceFirst(name, "Italic", "Oblique");
    // With a single "Obl", the first one that ReplaceFirst finds is the one at the end: "Foo-Obl"
    // gives "Foo-Italic" and "Foo-Oblique".
    if (name.endsWith("Obl") && name.count("Obl") == 1)
        variants << ReplaceFirst(name, "Obl", "Italic") << ReplaceFirst(name, "Obl", "Oblique");
    return variants;
}

/// Names of fonts that resemble the one named, the likeliest first. A name of one word has none.
QByteArrayList SimilarNames(const QByteArray& name)
{
    std::vector<qsizetype> separators;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (kFontNameSeparators.find(name[i]) != std::string_view::npos)
            separators.push_back(i);
    }
    if (separators.empty())
        return {};

    // "Foo-Bar-Italic" gives, in this order, "FooBarItalic", "Foo-Bar-Oblique", "FooItalic",
    // "FooOblique", "Foo-Bar" and "Foo". SearchByName depends on the order, since it takes the
    // first exact hit and otherwise the first partial one.
    QByteArrayList names = QByteArrayList{WithoutSeparators(name)} + StyleVariants(name);
    const auto addWithVariants = [&](const QByteArray& similar) { names << similar << StyleVariants(similar); };
    // "Foo-Light" becomes "Foo-". The separator left at the end does not matter to an exact match,
    // which ignores it.
    if (name.contains("Light"))
        addWithVariants(ReplaceFirst(name, "Light", ""));
    if (const qsizetype suffix = name.indexOf("PSMT"); suffix >= 0)
        addWithVariants(suffix > 0 ? name.first(suffix - 1) : name);
    addWithVariants(name.first(separators.front()) + name.sliced(separators.back() + 1));
    // Going backwards cuts off one word at a time, so the longer and more telling beginnings come
    // first.
    std::for_each(separators.rbegin(), separators.rend(), [&](qsizetype separator) { names << name.first(separator); });
    return names;
}

SysFontMatch SearchByName(const QByteArray& name)
{
    // The second name is empty when the table has no row. LookupSysFont finds nothing for an empty
    // name, so it needs no test here.
    const QByteArrayList ownNames{name, MapBase14ToSystemName(name)};
    SysFontMatch firstPartial;
    for (const QByteArray& candidate : ownNames + SimilarNames(name.left(kMaxFontNameLength))) {
        const SysFontMatch match = LookupSysFont(candidate);
        // An exact hit on a variation is still only a similar font: if "Foo-Italic" leads to
        // "Foo-Oblique", the answer has exact set to false.
        if (match.exact)
            return {match.font, match.name, ownNames.contains(candidate)};
        // Kept but not returned yet, because a later candidate may still match exactly.
        if (!firstPartial)
            firstPartial = match;
    }
    return firstPartial;
}

SysFontMatch AskHost(CosObj font, const QByteArray& name)
{
    const ContentFont contentFont = PDFEditWrite::FontFromCosObj(font);
    // The system font that the host already ties to this font comes first, and a search is made
    // only when there is none.
    SysFontRef found = PDFEditRead::SysFontOf(contentFont);
    if (!found)
        found = PDSysFont::FindForFont(contentFont);
    if (!found)
        return {};
    const QByteArray foundName = NameOfSysFont(found);
    // The host may answer with a substitute, so only the name tells whether it is the font asked
    // for.
    return {found, foundName, FontNamesMatch(name, foundName)};
}

} // namespace

SysFontMatch LookupSysFont(const QByteArray& name)
{
    // If the enumeration yields nothing, the next call tries again.
    if (g_sysFonts.empty())
        Attempt([] { PDSysFont::Enumerate(&EnumSysFontProc, nullptr); });
    // Without this, an empty name would partly match each entry, since any name contains it.
    if (name.isEmpty())
        return {};

    const QByteArray comparableName = ComparableFontName(name);
    SysFontMatch partial;
    for (const SYSFONTENTRY& entry : g_sysFonts) {
        // Equality ignores case and separators, so "foo bold" finds "Foo-Bold" exactly. The
        // containment below takes the names as spelled: "Foo" partly matches "Foo-Bold", but "foo"
        // does not.
        if (entry.comparableName == comparableName)
            return {entry.font, entry.name, true};
        if (entry.name.contains(name) || name.contains(entry.name))
            partial = {entry.font, entry.name, false};
    }
    return partial;
}

SysFontMatch FindMatchingSysFont(CosObj font)
{
    const QByteArray name = WithoutSerialNumber(GetBaseFontName(font, SubsetTag::Strip));
    // An older host goes straight to the search by name, and so does a host that finds nothing or
    // raises an error.
    if (g_hostMajorVersion >= kFirstHostThatMatchesFonts) {
        if (SysFontMatch match = AttemptOr({}, [&] { return AskHost(font, name); }))
            return match;
    }
    return SearchByName(name);
}

SysFontRef FindSysFontWithAttrs(CosObj font)
{
    constexpr FontProtection kNoEmbedding = FONT_NO_PRINT_EMBEDDING | FONT_NO_EDIT_EMBEDDING;
    const SysFontRef found = FindMatchingSysFont(font).font;
    // Both flags have to be set. A font that forbids only one kind of embedding is still returned,
    // and so is one whose attributes cannot be read.
    const auto isForbidden = [&] { return (PDSysFont::Attributes(found).protection & kNoEmbedding) == kNoEmbedding; };
    return found && AttemptOr(false, isForbidden) ? nullptr : found;
}
