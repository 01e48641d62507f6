/*
 * Puts the font operations behind the host's function tables. The functions turn handles into
 * MuPDF objects or SystemFont references, leave the work to the other font code and wrap the
 * result again; BindFonts ties each one to its slot. Bad arguments are reported by throwing.
 */
#include "host/fonts/font_tables.h"

#include "host/core/tables.h"
#include "host/fonts/document_font.h"
#include "host/fonts/embedding.h"
#include "host/fonts/system_fonts.h"
#include "host/pdf/entries.h"
#include "host/pdf/handles.h"
#include "hostapi/pdf_edit.h"

namespace host {
namespace {

void Enumerate(SysFontEnumProc proc, void* clientData)
{
    if (proc == nullptr)
        throw ErrorOfCode(ErrorCode::BadParameter);
    // The callback gets the address of the listed font itself, which the other functions unwrap
    // again. It ends the enumeration by returning false.
    for (SystemFont& font : SystemFonts()) {
        if (!proc(&font, clientData))
            break;
    }
}

Atom Name(SysFontRef font)
{
    return AtomFromString(Unwrap<SystemFont>(font).name);
}

Atom CharSet(bool isLatin)
{
    return isLatin ? AtomFromString("Roman") : Atom::None;
}

FontAttributes AttributesOfSystemFont(SysFontRef font)
{
    // Opens the font file anew on each call, so this costs far more than Name and throws if the
    // file cannot be read.
    const FontProgram program(Unwrap<SystemFont>(font).file);
    return {.name = Name(font), .charSet = CharSet(program.IsLatin()), .protection = program.Protection()};
}

SysFontRef FindForFont(ContentFont font)
{
    return FindSystemFontOrStandIn(BaseFontName(FromHandle(font.object).get()));
}

SysFontRef SysFontOf(ContentFont font)
{
    return FindSystemFont(BaseFontName(FromHandle(font.object).get()));
}

ModelFont ModelFontFromCosObj(CosObj object)
{
    const ObjPtr font = FromHandle(object);
    const std::string_view type = NameOf(Entry(font.get(), "Type"));
    // A dictionary without a Type still passes if it has a BaseFont or is a Type 3 font. One with
    // another Type does not, whatever else it holds, and gives an empty object instead of an
    // error.
    const bool hasFontEntries = Entry(font.get(), "BaseFont") != nullptr || IsType3Font(font.get());
    return {type == "Font" || (type.empty() && hasFontEntries) ? object : CosObj{}};
}

Atom FontSubtype(ModelFont font)
{
    return AtomOf(Entry(FromHandle(font.object).get(), "Subtype"));
}

Atom FontEncodingName(ModelFont font)
{
    // Held in a variable because the encoding and the name below point into it.
    const ObjPtr dictionary = FromHandle(font.object);
    pdf_obj* const encoding = Entry(dictionary.get(), "Encoding");
    if (pdf_is_stream(Context(), encoding)) {
        const Atom name = AtomOf(Entry(encoding, "CMapName"));
        return name != Atom::None ? name : AtomFromString("Custom");
    }
    // Comes before the base name, so WinAnsiEncoding with even one difference is reported as
    // Custom.
    if (pdf_array_len(Context(), Entry(encoding, "Differences")) > 0)
        return AtomFromString("Custom");
    const std::string_view name = BaseEncodingName(dictionary.get());
    return name.empty() ? Atom::None : AtomFromString(name);
}

ContentFont ContentFontFromCosObj(CosObj object)
{
    // Unlike ModelFontFromCosObj this checks only that it is a dictionary, and throws if not.
    if (!pdf_is_dict(Context(), FromHandle(object).get()))
        throw ErrorOfCode(ErrorCode::WrongType);
    return {object};
}

CosObj CosObjOfFont(ContentFont font)
{
    return font.object;
}

bool FontIsMultiByte(ContentFont font)
{
    return IsCompositeFont(FromHandle(font.object).get());
}

ContentFont CreateEmbeddedFont(SysFontRef font, CosObj replacedFont)
{
    // The new font goes into the document that the replaced one belongs to.
    Document& document = Document::Of(replacedFont);
    return {ToHandle(document, EmbedFont(document, Unwrap<SystemFont>(font), FromHandle(replacedFont).get()).get())};
}

} // namespace

void BindFonts(Tables& tables)
{
    tables.Bind<Enumerate>(PDSysFont::Enumerate);
    tables.Bind<FindForFont>(PDSysFont::FindForFont);
    tables.Bind<AttributesOfSystemFont>(PDSysFont::Attributes);
    tables.Bind<Name>(PDSysFont::Name);

    tables.Bind<ModelFontFromCosObj>(PDModel::FontFromCosObj);
    tables.Bind<FontSubtype>(PDModel::FontSubtype);
    tables.Bind<FontEncodingName>(PDModel::FontEncodingName);

    tables.Bind<CosObjOfFont>(PDFEditRead::CosObjOfFont);
    tables.Bind<FontIsMultiByte>(PDFEditRead::FontIsMultiByte);
    tables.Bind<SysFontOf>(PDFEditRead::SysFontOf);

    tables.Bind<ContentFontFromCosObj>(PDFEditWrite::FontFromCosObj);
    tables.Bind<CreateEmbeddedFont>(PDFEditWrite::CreateEmbeddedFont);
}

} // namespace host
