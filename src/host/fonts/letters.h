// Which letter each code of a simple font stands for. A letter is a glyph name; an empty one is none.
#pragma once

#include "host/pdf/mupdf.h"

#include <array>
#include <string>

struct FT_FaceRec_;

namespace host {

inline constexpr int kCodeCount = 256;
using Letters = std::array<std::string, kCodeCount>;

inline constexpr std::string_view kNoGlyph = ".notdef";
/// Stands for a glyph of which nothing tells what it shows.
inline constexpr std::string_view kUnknownLetter = "(unknown)";

bool HasAny(const Letters& letters);

/// 0 when the name tells no character.
char32_t UnicodeOfLetter(const std::string& letter);
/// Empty for glyph 0, and in a face without names.
std::string NameOfGlyph(FT_FaceRec_* face, unsigned glyph);

/// All empty for a name that is no encoding's.
Letters LettersOfEncoding(std::string_view name);
/// What the font's /Differences name, and nothing else.
Letters DifferencesOf(pdf_obj* font);
/// What the codes show when no encoding is named: the choice of the embedded program, or of the renderer's
/// stand-in for it.
Letters BuiltInLetters(pdf_obj* font, const pdf_font_desc& loaded);

bool DrawsGlyph(const pdf_font_desc& loaded, int code);
/// Whether the font takes a code straight to a glyph of its TrueType program, so that its encoding may lie.
bool BypassesEncoding(pdf_obj* font, const pdf_font_desc& loaded);
/// By the font's /ToUnicode; 0 when that gives no single character.
char32_t StatedCharacter(const pdf_font_desc& loaded, int code);

} // namespace host
