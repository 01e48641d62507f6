/*
 * Opens an installed font file with FreeType, answers questions about its rights, dimensions and
 * letters, and produces the bytes that a PDF embeds. The constructor reads rights and dimensions
 * from the whole file; for CFF inside an OpenType file it then reopens the face on the CFF table
 * alone, and later questions about letters go to that face. The methods that look up characters
 * share the face's selected character map, so each selects its own before asking.
 */
#include "host/fonts/font_program.h"

#include "host/core/error.h"
#include "host/fonts/letters.h"
#include "host/fonts/true_type_file.h"
#include "host/fonts/type1_file.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_TYPE1_TABLES_H

namespace host {
namespace {

// Rights of 12, which allow both preview and editing, give no protection at all; 2 alone forbids
// both kinds of embedding. A font limited to bitmaps counts as closed, as its outlines are what
// would be embedded.
FontProtection ProtectionOf(FT_Face face)
{
    constexpr FontProtection kNoEmbedding = FONT_NO_PRINT_EMBEDDING | FONT_NO_EDIT_EMBEDDING;
    const FT_UShort rights = FT_Get_FSType_Flags(face);
    if (rights & FT_FSTYPE_BITMAP_EMBEDDING_ONLY)
        return kNoEmbedding;
    // Of several levels the most generous holds.
    if (rights & FT_FSTYPE_EDITABLE_EMBEDDING)
        return 0;
    if (rights & FT_FSTYPE_PREVIEW_AND_PRINT_EMBEDDING)
        return FONT_NO_EDIT_EMBEDDING;
    return rights & FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING ? kNoEmbedding : 0;
}

double ItalicAngleOf(FT_Face face)
{
    // The table holds a 16.16 fixed-point number, so -786432 means -12 degrees.
    if (const auto* const post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        return static_cast<double>(post->italicAngle) / kFixedOne;
    // Zeroed because the call leaves it alone when the face has no such information; the angle is
    // then 0.
    PS_FontInfoRec info{};
    FT_Get_PS_Font_Info(face, &info);
    return static_cast<double>(info.italic_angle);
}

FontDimensions DimensionsOf(FT_Face face)
{
    // From the font's design units to thousandths: 1434 of 2048 units become 700.
    const auto scaled = [face](FT_Long units) { return static_cast<int>(FT_MulDiv(units, 1000, face->units_per_EM)); };
    // The metrics are copied out, since loading the next letter reuses the same glyph slot. A
    // letter that is absent gives nothing, and the face's own value is used instead.
    const auto metricsOf = [face](char letter) {
        const bool found = FT_Get_Char_Index(face, letter) != 0 && FT_Load_Char(face, letter, FT_LOAD_NO_SCALE) == 0;
        return found ? std::optional(face->glyph->metrics) : std::nullopt;
    };
    // A face's own ascender is often just the top of its box, which would make the lines of text overlap.
    const auto d = metricsOf('d');
    // The bottom of the p is its top less its height: 1062 - 1482 = -420 units, or -205 when
    // scaled from 2048.
    const auto p = metricsOf('p');
    const auto capital = metricsOf('H');
    return {.box = {scaled(face->bbox.xMin), scaled(face->bbox.yMin), scaled(face->bbox.xMax), scaled(face->bbox.yMax)},
            .ascent = scaled(d ? d->horiBearingY : face->ascender),
            .descent = scaled(p ? p->horiBearingY - p->height : face->descender),
            .capHeight = scaled(capital ? capital->horiBearingY : face->ascender),
            .italicAngle = ItalicAngleOf(face),
            .fixedPitch = FT_IS_FIXED_WIDTH(face),
            .bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0};
}

// Tries the encodings in order and stops at the first that the face has. That map stays selected,
// which is what FT_Get_Char_Index then uses.
bool SelectCharMap(FT_Face face, std::initializer_list<FT_Encoding> encodings)
{
    return std::ranges::any_of(encodings, [&](FT_Encoding encoding) { return FT_Select_Charmap(face, encoding) == 0; });
}

} // namespace

void FontProgram::Closer::operator()(FT_Library library) const
{
    FT_Done_FreeType(library);
}

void FontProgram::Closer::operator()(FT_Face face) const
{
    FT_Done_Face(face);
}

FontProgram::FontProgram(const FontFile& file) : m_file(file)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw ErrorOfCode(ErrorCode::NoMemory);
    m_library.reset(library);

    FT_Face face = nullptr;
    if (FT_New_Face(library, QFile::encodeName(file.path).constData(), file.faceIndex, &face) != 0)
        Fail("cannot be read");
    m_face.reset(face);
    // Both must be read before OpenCffTable replaces the face, because a bare CFF table lacks the
    // OpenType tables with the rights and the angle.
    m_protection = ProtectionOf(face);
    m_dimensions = DimensionsOf(face);
    if (file.format == FontFormat::Cff && FT_IS_SFNT(face))
        OpenCffTable();
}

/// Only that table is embedded, so only its names and its encoding count.
void FontProgram::OpenCffTable()
{
    m_cffTable = Table(TTAG_CFF);
    const auto* const bytes = reinterpret_cast<const FT_Byte*>(m_cffTable.constData());
    // FreeType reads from this buffer without copying it, so m_cffTable must stay unchanged while
    // the face is open. If the table cannot be opened, the face of the whole file remains.
    if (FT_Face face = nullptr; FT_New_Memory_Face(m_library.get(), bytes, m_cffTable.size(), 0, &face) == 0)
        m_face.reset(face);
}

bool FontProgram::HasLetter(const std::string& name) const
{
    FT_Face face = m_face.get();
    const char32_t character = UnicodeOfLetter(name);
    // With a Unicode map the answer is final, even if a glyph of that name exists. Only without a
    // map or a known character is the name looked up.
    if (m_file.format == FontFormat::TrueType && character != 0 && SelectCharMap(face, {FT_ENCODING_UNICODE}))
        return FT_Get_Char_Index(face, character) != 0;
    return FT_Get_Name_Index(face, name.c_str()) != 0;
}

std::string FontProgram::BuiltInLetter(int code) const
{
    FT_Face face = m_face.get();
    if (!SelectCharMap(face, {FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_STANDARD, FT_ENCODING_ADOBE_EXPERT,
                              FT_ENCODING_ADOBE_LATIN_1}))
        return {};
    return NameOfGlyph(face, FT_Get_Char_Index(face, code));
}

bool FontProgram::IsIndexedByCode() const
{
    return m_file.format == FontFormat::TrueType && SelectCharMap(m_face.get(), {FT_ENCODING_MS_SYMBOL});
}

EmbeddableProgram FontProgram::ForEmbedding() const
{
    // A CID-keyed program has no glyph names, by which a simple font would find its letters.
    if (FT_IS_CID_KEYED(m_face) || FT_IS_NAMED_INSTANCE(m_face) || !FT_IS_SCALABLE(m_face))
        Fail("is of a kind that a simple font cannot embed");
    if (m_file.format == FontFormat::TrueType) {
        const QByteArray data = StandaloneTrueType();
        return {data, {data.size()}};
    }
    if (!m_cffTable.isEmpty())
        return {m_cffTable};

    QFile file(m_file.path);
    // A file that cannot be opened ends in the same error as one that cannot be split.
    const auto program = file.open(QIODevice::ReadOnly) ? SplitType1File(file.readAll()) : std::nullopt;
    if (!program)
        Fail("holds no font program that can be embedded");
    return *program;
}

QByteArray FontProgram::Table(unsigned long tag) const
{
    FT_ULong length = 0;
    // A length of 0 asks only for the size. A missing table gives an empty array for the caller to
    // test, while a failure after this point throws.
    if (FT_Load_Sfnt_Table(m_face.get(), tag, 0, nullptr, &length) != 0)
        return {};
    QByteArray table(length, '\0');
    if (FT_Load_Sfnt_Table(m_face.get(), tag, 0, reinterpret_cast<FT_Byte*>(table.data()), &length) != 0)
        Fail("cannot be read");
    return table;
}

/// The file itself may be a collection, or compressed.
QByteArray FontProgram::StandaloneTrueType() const
{
    // The map keeps the tags in ascending order, as a TrueType table directory requires.
    std::map<quint32, QByteArray> tables;
    FT_ULong tag = 0;
    FT_ULong length = 0;
    for (FT_UInt index = 0; FT_Sfnt_Table_Info(m_face.get(), index, &tag, &length) == 0; ++index)
        tables[static_cast<quint32>(tag)] = Table(tag);
    // An OpenType font with CFF outlines ends here, having no glyf table.
    if (tables[TTAG_glyf].isEmpty() || tables[TTAG_head].isEmpty())
        Fail("has no outlines");
    return JoinTrueTypeTables(std::move(tables));
}

void FontProgram::Fail(const QString& reason) const
{
    // The reason completes a sentence after the path, so it must start with a verb and have no
    // full stop. Passing both to one arg call keeps a % in the path from being taken for a
    // placeholder.
    throw Error(ErrorCode::FileError, QString("The font file %1 %2.").arg(m_file.path, reason));
}

} // namespace host
