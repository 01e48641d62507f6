#include "host/fonts/document_font.h"

#include "host/fonts/font_names.h"
#include "host/pdf/document.h"
#include "host/pdf/entries.h"

namespace host {
namespace {

pdf_obj* DescendantOrSelf(pdf_obj* font)
{
    return IsCompositeFont(font) ? pdf_array_get(Context(), Entry(font, "DescendantFonts"), 0) : font;
}

} // namespace

LoadedFont LoadFont(Document& document, pdf_obj* font)
{
    return LoadedFont(Call([&](fz_context* ctx) { return pdf_load_font(ctx, document.Pdf(), nullptr, font); }));
}

LoadedFont LoadFontOrSubstitute(Document& document, pdf_obj* font)
{
    try {
        if (pdf_is_dict(Context(), font))
            return LoadFont(document, font);
    } catch (const Error&) {
        // Its text is still drawn, so it is still measured.
    }
    return LoadedFont(Call([&](fz_context* ctx) { return pdf_load_hail_mary_font(ctx, document.Pdf()); }));
}

bool IsCompositeFont(pdf_obj* font)
{
    return NameOf(Entry(font, "Subtype")) == "Type0";
}

bool IsType3Font(pdf_obj* font)
{
    // The renderer also takes a font of unknown subtype for one, if it has glyph procedures.
    const std::string_view subtype = NameOf(Entry(font, "Subtype"));
    const bool isOther = subtype == "Type0" || subtype == "Type1" || subtype == "MMType1" || subtype == "TrueType";
    return subtype == "Type3" || (!isOther && Entry(font, "CharProcs") != nullptr);
}

bool IsEmbeddedFont(pdf_obj* font)
{
    const auto holds = [&](const char* key) { return pdf_is_stream(Context(), Entry(DescriptorOf(font), key)); };
    return holds("FontFile") || holds("FontFile2") || holds("FontFile3");
}

bool IsStandardPictureFont(pdf_obj* font)
{
    const std::string family = FaceOf(BaseFontName(font)).family;
    return family == "symbol" || family == "zapfdingbats";
}

bool IsSymbolicFont(pdf_obj* font)
{
    const int flags = pdf_to_int(Context(), Entry(DescriptorOf(font), "Flags"));
    return (flags & PDF_FD_SYMBOLIC) != 0 || IsStandardPictureFont(font);
}

std::string_view BaseFontName(pdf_obj* font)
{
    return NameOf(Entry(DescendantOrSelf(font), "BaseFont"));
}

pdf_obj* DescriptorOf(pdf_obj* font)
{
    return Entry(DescendantOrSelf(font), "FontDescriptor");
}

std::string_view BaseEncodingName(pdf_obj* font)
{
    pdf_obj* const encoding = Entry(font, "Encoding");
    return NameOf(pdf_is_dict(Context(), encoding) ? Entry(encoding, "BaseEncoding") : encoding);
}

} // namespace host
