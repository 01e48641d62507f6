/*
 * Makes a copy of a document's simple font that draws with the program of an installed font, so
 * that the codes in the text keep their letters and widths. EmbedFont turns down fonts it cannot
 * handle, has PlanEncoding settle the letters, writes the program stream and a descriptor that
 * refers to it, then edits a deep copy of the old dictionary. The old font is only read here. It
 * supplies the widths, either from its dictionary or, where that has none, as MuPDF loaded it.
 */
#include "host/fonts/embedding.h"

#include "host/fonts/document_font.h"
#include "host/fonts/encoding_plan.h"
#include "host/pdf/document.h"
#include "host/pdf/entries.h"
#include "host/pdf/object_store.h"

namespace host {
namespace {

constexpr const char* kDingbats = "ZapfDingbats";

/// No font file tells its stem width, and readers need it only for a font that is not embedded.
constexpr int kRegularStem = 80;
constexpr int kBoldStem = 140;

ObjPtr NewDictionary(Document& document)
{
    return Make([&](fz_context* ctx) { return pdf_new_dict(ctx, document.Pdf(), 0); });
}

ObjPtr DeepCopy(pdf_obj* direct)
{
    // Resolved first because MuPDF's deep copy keeps an indirect reference as it is, and edits to
    // the "copy" would then reach the original. References further down are still shared with the
    // original.
    return Make([&](fz_context* ctx) { return pdf_deep_copy_obj(ctx, pdf_resolve_indirect_chain(ctx, direct)); });
}

ObjPtr AddProgramStream(Document& document, FontFormat format, const EmbeddableProgram& program)
{
    constexpr std::array kLengthKeys{"Length1", "Length2", "Length3"};
    const ObjPtr dictionary = NewDictionary(document);
    Call([&](fz_context* ctx) {
        pdf_dict_put(ctx, dictionary.get(), PDF_NAME(Filter), PDF_NAME(FlateDecode));
        // A FontFile3 stream must name its kind, unlike the other two, so this goes together with
        // ProgramKey.
        if (format == FontFormat::Cff)
            pdf_dict_put(ctx, dictionary.get(), PDF_NAME(Subtype), PDF_NAME(Type1C));
        // The list may hold at most three lengths, one for each key. TrueType gives one, so only
        // Length1 is written; a CFF table gives none.
        for (std::size_t i = 0; i < program.partLengths.size(); ++i)
            pdf_dict_puts_drop(ctx, dictionary.get(), kLengthKeys[i], pdf_new_int(ctx, program.partLengths[i]));
    });
    constexpr int kLengthPrefix = 4; // Qt's own, in front of the zlib data.
    // FlateDecode expects the stream to start with the zlib header, so the four bytes of length
    // have to go.
    const QByteArray packed = qCompress(program.data).mid(kLengthPrefix);
    return document.Objects().AddStream(dictionary.get(), {packed.begin(), packed.end()});
}

const char* ProgramKey(FontFormat format)
{
    return format == FontFormat::Type1 ? "FontFile" : format == FontFormat::TrueType ? "FontFile2" : "FontFile3";
}

ObjPtr AddDescriptor(Document& document, const std::string& name, const FontProgram& program, bool isSymbolic,
                     pdf_obj* oldDescriptor)
{
    const ObjPtr stream = AddProgramStream(document, program.Format(), program.ForEmbedding());
    const FontDimensions& size = program.Dimensions();
    // Serif and script cannot be learned from FontDimensions, so they alone are carried over from
    // the old flags. Old flags of 34 (serif, nonsymbolic) and a symbolic italic program give 4 +
    // 64 + 2 = 70.
    const int flags = (isSymbolic ? PDF_FD_SYMBOLIC : PDF_FD_NONSYMBOLIC) | (size.fixedPitch ? PDF_FD_FIXED_PITCH : 0)
                      | (size.italicAngle != 0 ? PDF_FD_ITALIC : 0)
                      | (pdf_to_int(Context(), Entry(oldDescriptor, "Flags")) & (PDF_FD_SERIF | PDF_FD_SCRIPT));

    const ObjPtr descriptor = NewDictionary(document);
    Call([&, dict = descriptor.get()](fz_context* ctx) {
        pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(FontDescriptor));
        pdf_dict_put_name(ctx, dict, PDF_NAME(FontName), name.c_str());
        pdf_dict_put_int(ctx, dict, PDF_NAME(Flags), flags);
        pdf_obj* const box = pdf_dict_put_array(ctx, dict, PDF_NAME(FontBBox), 4);
        for (const int side : size.box)
            pdf_array_push_int(ctx, box, side);
        pdf_dict_put_real(ctx, dict, PDF_NAME(ItalicAngle), size.italicAngle);
        pdf_dict_put_int(ctx, dict, PDF_NAME(Ascent), size.ascent);
        pdf_dict_put_int(ctx, dict, PDF_NAME(Descent), size.descent);
        pdf_dict_put_int(ctx, dict, PDF_NAME(CapHeight), size.capHeight);
        pdf_dict_put_int(ctx, dict, PDF_NAME(StemV), size.bold ? kBoldStem : kRegularStem);
        // Codes outside the Widths array take this width, so it has to follow the old widths into
        // the new descriptor.
        if (pdf_obj* const missingWidth = Entry(oldDescriptor, "MissingWidth"))
            pdf_dict_put(ctx, dict, PDF_NAME(MissingWidth), missingWidth);
        pdf_dict_puts(ctx, dict, ProgramKey(program.Format()), stream.get());
    });
    return document.Objects().Add(descriptor.get());
}

/// For a font that had no widths but those of its program.
void PutWidths(pdf_obj* font, pdf_font_desc& loaded)
{
    // The widths are those of the old font as loaded, not of the new program, so lines of text
    // keep their length. The array must have one entry for each code from FirstChar to LastChar.
    Call([&](fz_context* ctx) {
        pdf_dict_put_int(ctx, font, PDF_NAME(FirstChar), 0);
        pdf_dict_put_int(ctx, font, PDF_NAME(LastChar), kCodeCount - 1);
        pdf_obj* const widths = pdf_dict_put_array(ctx, font, PDF_NAME(Widths), kCodeCount);
        for (int code = 0; code < kCodeCount; ++code)
            pdf_array_push_int(ctx, widths, pdf_lookup_hmtx(ctx, &loaded, code).w);
    });
}

/// Gives the font an encoding dictionary of its own, since other fonts may share the one that it had.
void PutDifferences(pdf_obj* font, const Letters& added, FontFormat format)
{
    // Has to be read before the old Encoding is deleted below.
    Letters letters = DifferencesOf(font);
    // Joining the strings amounts to choosing one, since the plan adds a letter only at a code
    // that has no difference: "" and "Alpha" give "Alpha".
    std::ranges::transform(letters, added, letters.begin(), std::plus());
    Call([&](fz_context* ctx) {
        pdf_dict_del(ctx, font, PDF_NAME(Encoding));
        pdf_obj* const encoding = pdf_dict_put_dict(ctx, font, PDF_NAME(Encoding), 0);
        pdf_dict_put(ctx, encoding, PDF_NAME(Type), PDF_NAME(Encoding));
        // No named base is overwritten by this, as the plan adds letters only when the font names
        // none. Letters left out of the plan as self-evident are the same in WinAnsiEncoding.
        if (format == FontFormat::TrueType) // Readers look up its letters by name only with a base.
            pdf_dict_put(ctx, encoding, PDF_NAME(BaseEncoding), PDF_NAME(WinAnsiEncoding));
        pdf_obj* const differences = pdf_dict_put_array(ctx, encoding, PDF_NAME(Differences), 0);
        for (int code = 0; code < kCodeCount; ++code) {
            if (letters[code].empty())
                continue;
            // A number is needed only where a run begins, since each name moves on by one code.
            // Letters at 65, 66 and 70 become [65 /A /B 70 /F].
            if (code == 0 || letters[code - 1].empty())
                pdf_array_push_int(ctx, differences, code);
            pdf_array_push_name(ctx, differences, letters[code].c_str());
        }
    });
}

} // namespace

// Everything that can refuse the font runs before the first object is added: the checks, LoadFont,
// PlanEncoding, and ForEmbedding inside AddDescriptor. Keep that order, or a refusal leaves unused
// objects in the document.
ObjPtr EmbedFont(Document& document, const SystemFont& systemFont, pdf_obj* replacedFont)
{
    // The prefix catches CIDFontType0 and CIDFontType2, the descendants of composite fonts, when
    // one is passed by itself.
    if (!pdf_is_dict(Context(), replacedFont) || IsCompositeFont(replacedFont) || IsType3Font(replacedFont)
        || NameOf(Entry(replacedFont, "Subtype")).starts_with("CIDFont"))
        throw Error(ErrorCode::WrongType, "Only a Type 1 or TrueType font can be given another font program.");
    const FontProgram program(systemFont.file);
    // A font that forbids only embedding for editing passes this test.
    if (program.Protection() & FONT_NO_PRINT_EMBEDDING)
        throw Error(ErrorCode::General, "The maker of the system font does not allow it to be embedded.");

    const LoadedFont loaded = LoadFont(document, replacedFont);
    const EncodingPlan plan = PlanEncoding(replacedFont, *loaded, systemFont, program);
    // Readers know which characters the dingbats' glyph names stand for only under the standard font's name.
    const std::string name = BaseFontName(replacedFont) == kDingbats ? kDingbats : systemFont.name;
    const ObjPtr descriptor = AddDescriptor(document, name, program, plan.isSymbolic, DescriptorOf(replacedFont));

    const bool isTrueType = program.Format() == FontFormat::TrueType;
    const ObjPtr font = DeepCopy(replacedFont);
    Call([&](fz_context* ctx) {
        pdf_dict_put(ctx, font.get(), PDF_NAME(Type), PDF_NAME(Font));
        pdf_dict_put(ctx, font.get(), PDF_NAME(Subtype), isTrueType ? PDF_NAME(TrueType) : PDF_NAME(Type1));
        pdf_dict_put_name(ctx, font.get(), PDF_NAME(BaseFont), name.c_str());
        pdf_dict_put(ctx, font.get(), PDF_NAME(FontDescriptor), descriptor.get());
    });
    // An existing array stays together with its FirstChar and LastChar, which the deep copy
    // brought along.
    if (!pdf_is_array(Context(), Entry(font.get(), "Widths")))
        PutWidths(font.get(), *loaded);
    // Such a font gets an encoding even if the plan adds nothing; PutDifferences then writes the
    // WinAnsi base with an empty Differences array.
    const bool lacksEncoding = isTrueType && !plan.isSymbolic && pdf_is_null(Context(), Entry(font.get(), "Encoding"));
    if (HasAny(plan.added) || lacksEncoding)
        PutDifferences(font.get(), plan.added, program.Format());
    return document.Objects().Add(font.get());
}

} // namespace host
