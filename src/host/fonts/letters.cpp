/*
 * Finds out which letter, as a glyph name, a simple font has at each code. The sources are the
 * encoding's name, the Differences array, the loaded program and the ToUnicode map; Letters holds
 * one name per code, and an empty string means that the source says nothing. BuiltInLetters serves
 * for a font that names no encoding, and there the program and the ToUnicode map are weighed
 * against each other.
 */
#include "host/fonts/letters.h"

#include "host/fonts/document_font.h"
#include "host/pdf/entries.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace host {
namespace {

FT_Face FreeTypeFace(const pdf_font_desc& loaded)
{
    return static_cast<FT_Face>(fz_font_ft_face(Context(), loaded.font));
}

unsigned GlyphOf(const pdf_font_desc& loaded, int code)
{
    // A code beyond the table counts as glyph 0, which stands for no glyph.
    return std::cmp_less(code, loaded.cid_to_gid_len) ? loaded.cid_to_gid[code] : 0;
}

std::string LetterOfCharacter(char32_t character)
{
    // A name from the usual encodings is preferred, since fonts are likelier to have it. Otherwise
    // one is built from the number: U+0416 gives "uni0416" and U+1F600 gives "u1F600".
    for (const char* const* names : {fz_glyph_name_from_win_ansi, fz_glyph_name_from_adobe_standard}) {
        for (const char* const name : std::span(names, kCodeCount)) {
            if (name != nullptr && UnicodeOfLetter(name) == character)
                return name;
        }
    }
    const char* const form = character > 0xFFFF ? "u%05X" : "uni%04X";
    return QString::asprintf(form, unsigned{character}).toStdString();
}

/// The names of a TrueType subset are often missing or made up, so what the font says of its text comes first.
std::string LetterOfProgram(const pdf_font_desc& loaded, int code)
{
    // Readers choose differently among a TrueType program's tables, so another may draw what MuPDF does not.
    const bool isTrueType = FT_IS_SFNT(FreeTypeFace(loaded));
    if (!DrawsGlyph(loaded, code) && (!isTrueType || code == 0))
        return {};
    const char32_t stated = StatedCharacter(loaded, code);
    const std::string name = NameOfGlyph(FreeTypeFace(loaded), GlyphOf(loaded, code));
    // In a TrueType program the stated character overrules a name that disagrees; elsewhere it
    // only helps out where the name tells no character.
    if (stated != 0 && (isTrueType || UnicodeOfLetter(name) == 0) && UnicodeOfLetter(name) != stated)
        return LetterOfCharacter(stated);
    // A glyph without a name is marked as unknown, not left empty, so that the encoding plan can
    // refuse it instead of passing over it.
    return name.empty() ? std::string(kUnknownLetter) : name;
}

} // namespace

bool HasAny(const Letters& letters)
{
    return !std::ranges::all_of(letters, &std::string::empty);
}

char32_t UnicodeOfLetter(const std::string& letter)
{
    const int character = fz_unicode_from_glyph_name(letter.c_str());
    return character == FZ_REPLACEMENT_CHARACTER ? 0 : character;
}

std::string NameOfGlyph(FT_Face face, unsigned glyph)
{
    std::array<char, 128> name{};
    const FreeTypeLock lock; // A TrueType face reads its names when first asked.
    if (glyph == 0 || FT_Get_Glyph_Name(face, glyph, name.data(), name.size()) != 0 || name.data() == kNoGlyph)
        return {};
    return name.data();
}

Letters LettersOfEncoding(std::string_view name)
{
    // Starts out as null pointers, so a name that MuPDF does not know yields no letters at all.
    std::array<const char*, kCodeCount> names{};
    pdf_load_encoding(names.data(), std::string(name).c_str());
    Letters letters;
    std::ranges::transform(names, letters.begin(), [](const char* letter) { return letter ? letter : ""; });
    return letters;
}

Letters DifferencesOf(pdf_obj* font)
{
    fz_context* const ctx = Context();
    pdf_obj* const differences = Entry(Entry(font, "Encoding"), "Differences");
    Letters letters;
    std::int64_t code = 0;
    for (int i = 0; i < pdf_array_len(ctx, differences); ++i) {
        pdf_obj* const element = pdf_array_get(ctx, differences, i);
        // A number sets the code and each name then takes the next one: [96 /grave /a] puts
        // "grave" at 96 and "a" at 97. Names before any number start at 0, and those outside the
        // range are dropped.
        if (pdf_is_int(ctx, element))
            code = pdf_to_int(ctx, element);
        else if (pdf_is_name(ctx, element) && code >= 0 && code < kCodeCount)
            letters[code++] = NameOf(element);
    }
    return letters;
}

Letters BuiltInLetters(pdf_obj* font, const pdf_font_desc& loaded)
{
    // Without a program in the document such a font is taken to use the standard encoding.
    if (!IsEmbeddedFont(font) && !IsStandardPictureFont(font))
        return LettersOfEncoding("StandardEncoding");
    Letters letters;
    for (int code = 0; code < kCodeCount; ++code)
        letters[code] = LetterOfProgram(loaded, code);
    return letters;
}

bool DrawsGlyph(const pdf_font_desc& loaded, int code)
{
    return GlyphOf(loaded, code) != 0;
}

bool BypassesEncoding(pdf_obj* font, const pdf_font_desc& loaded)
{
    // For these fonts readers go by the program's own tables, so a letter derived from the
    // encoding proves little about what is drawn.
    return IsEmbeddedFont(font) && FT_IS_SFNT(FreeTypeFace(loaded)) && IsSymbolicFont(font);
}

char32_t StatedCharacter(const pdf_font_desc& loaded, int code)
{
    std::array<int, PDF_MRANGE_CAP> characters{};
    // A code that stands for several characters, such as a ligature mapped to f and i, counts as
    // stating none.
    const bool isSingle = loaded.to_unicode && pdf_lookup_cmap_full(loaded.to_unicode, code, characters.data()) == 1;
    return isSingle ? characters[0] : 0;
}

} // namespace host
