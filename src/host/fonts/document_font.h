// The font dictionaries of a document.
#pragma once

#include "host/pdf/mupdf.h"

#include <string>

namespace host {

class Document;

using LoadedFont = Owned<pdf_font_desc, pdf_drop_font>;

/// The font as the renderer has it. Not for a Type 3 font. Throws Error.
LoadedFont LoadFont(Document& document, pdf_obj* font);
/// For a font that is missing or cannot be loaded, the one that the renderer falls back on.
LoadedFont LoadFontOrSubstitute(Document& document, pdf_obj* font);

bool IsCompositeFont(pdf_obj* font);
bool IsType3Font(pdf_obj* font);
bool IsEmbeddedFont(pdf_obj* font);
/// Symbol or ZapfDingbats.
bool IsStandardPictureFont(pdf_obj* font);
/// Whether it has letters other than the standard Latin ones.
bool IsSymbolicFont(pdf_obj* font);

// Of a composite font, these answer for its descendant.

std::string_view BaseFontName(pdf_obj* font);
pdf_obj* DescriptorOf(pdf_obj* font);

/// The encoding that the font names, by itself or as the base of its differences; else empty.
std::string_view BaseEncodingName(pdf_obj* font);

} // namespace host
