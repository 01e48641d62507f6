/*
 * Reduces font names to a form in which different spellings of one face compare equal. FaceOf
 * folds the name first and then chops style words off its end, so the endings it looks for must be
 * in lower case and without separators.
 */
#include "host/fonts/font_names.h"

#include <algorithm>

namespace host {
namespace {

constexpr std::size_t kSubsetTagLetters = 6;
constexpr std::string_view kSeparators = "-, _";

bool IsCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

std::string_view WithoutSubsetTag(std::string_view name)
{
    const bool tagged =
        name.find('+') == kSubsetTagLetters && std::ranges::all_of(name.substr(0, kSubsetTagLetters), IsCapital);
    return tagged ? name.substr(kSubsetTagLetters + 1) : name;
}

bool Chop(std::string& name, std::string_view ending)
{
    // The name must be longer than the ending, so a font called just "Roman" keeps a family.
    const bool found = name.size() > ending.size() && name.ends_with(ending);
    if (found)
        name.resize(name.size() - ending.size());
    return found;
}

} // namespace

std::string FoldedName(std::string_view name)
{
    std::string folded;
    for (const char c : WithoutSubsetTag(name)) {
        if (kSeparators.find(c) == std::string_view::npos)
            folded += IsCapital(c) ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

Face FaceOf(std::string_view name)
{
    Face face{FoldedName(name)};
    // Repeats until no ending fits: "arialbolditalicmt" loses "mt", "italic" and "bold" and leaves
    // "arial" with both flags set. A style word in the middle stays in the family.
    for (std::string& rest = face.family;;) {
        if (Chop(rest, "bold"))
            face.bold = true;
        else if (Chop(rest, "italic") || Chop(rest, "oblique"))
            face.italic = true;
        else if (!Chop(rest, "regular") && !Chop(rest, "roman") && !Chop(rest, "mt") && !Chop(rest, "ps"))
            return face;
    }
}

} // namespace host
