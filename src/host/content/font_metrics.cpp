/*
 * Measures the characters of one font for a font size of 1. The constructor settles the heights
 * and either loads the font or, for Type 3, keeps its width array; a null m_loaded afterwards
 * tells GlyphAt and IsVertical which kind it is. GlyphAt decodes one code from the front of the
 * text and reports its length, by which a caller can step on to the next.
 */
#include "host/content/font_metrics.h"

#include "host/content/object_facts.h"
#include "host/fonts/font_names.h"
#include "host/pdf/boxes.h"

#include <cmath>

namespace host {
namespace {

constexpr double kUnitsPerEm = 1000;
/// Descriptors with heights beyond this many times the font size are wrong.
constexpr double kMaxHeight = 3;

struct StandardHeights {
    std::string_view family;
    double ascent;
    double descent;
};

/// The standard fonts need no descriptor.
constexpr std::array<StandardHeights, 3> kStandardHeights{
    {{"helvetica", 0.718, -0.207}, {"times", 0.683, -0.217}, {"courier", 0.629, -0.157}}};

} // namespace

FontMetrics::FontMetrics(Document& document, pdf_obj* font)
{
    if (IsType3Font(font)) {
        ReadType3(font);
    } else {
        m_loaded = LoadFontOrSubstitute(document, font);
        ReadHeights(font);
    }
}

void FontMetrics::ReadType3(pdf_obj* font)
{
    const QTransform matrix = MatrixOf(Entry(font, "FontMatrix"));
    m_type3Widths = Keep(Entry(font, "Widths"));
    m_type3FirstCode = pdf_to_int(Context(), Entry(font, "FirstChar"));
    m_type3Scale = matrix.m11();

    const Bounds box = BoundsOf(Entry(font, "FontBBox")).Mapped(matrix);
    // False for an empty or flat box, and then the default heights stay.
    if (box.Top() > box.Bottom()) {
        m_ascent = box.Top();
        m_descent = box.Bottom();
    }
}

void FontMetrics::ReadHeights(pdf_obj* font)
{
    const std::string family = FaceOf(BaseFontName(font)).family;
    // Heights come from three places, each overriding the last: the defaults, this table, then the
    // descriptor.
    const auto* const standard = std::ranges::find(kStandardHeights, family, &StandardHeights::family);
    if (standard != kStandardHeights.end()) {
        m_ascent = standard->ascent;
        m_descent = standard->descent;
    }

    // Producers get the signs wrong.
    const auto height = [descriptor = DescriptorOf(font)](const char* key) {
        return std::abs(pdf_to_real(Context(), Entry(descriptor, key))) / kUnitsPerEm;
    };
    // A missing entry reads as 0. An entry of 718 gives 0.718, while 3500 gives 3.5 and is
    // ignored.
    if (const double ascent = height("Ascent"); ascent > 0 && ascent < kMaxHeight)
        m_ascent = ascent;
    if (const double depth = height("Descent"); depth > 0 && depth < kMaxHeight)
        m_descent = -depth;
}

double FontMetrics::Type3Width(int code) const
{
    // With first code 32, code 65 has index 33. The subtraction is done in 64 bits, since
    // FirstChar may be any int.
    const std::int64_t index = code - m_type3FirstCode;
    if (!std::in_range<int>(index))
        return 0;
    return pdf_array_get_real(Context(), m_type3Widths.get(), static_cast<int>(index)) * m_type3Scale;
}

Glyph FontMetrics::GlyphAt(std::string_view text) const
{
    auto* const bytes = reinterpret_cast<unsigned char*>(const_cast<char*>(text.data()));
    if (!m_loaded) {
        const double width = Type3Width(bytes[0]);
        return {1, bytes[0] == ' ', width, {0, m_descent}, {width, m_ascent}};
    }

    unsigned code = 0;
    // At least 1, so that a caller stepping through the text always gets on.
    const std::size_t length = std::max(pdf_decode_cmap(m_loaded->encoding, bytes, bytes + text.size(), &code), 1);
    // A space in a code of two bytes does not count.
    const bool isWordSpace = length == 1 && code == ' ';
    const int cid = pdf_lookup_cmap(m_loaded->encoding, code);
    if (cid < 0)
        return {length, isWordSpace, 0, {0, m_descent}, {0, m_ascent}};

    const double width = pdf_lookup_hmtx(Context(), m_loaded.get(), cid).w / kUnitsPerEm;
    if (!IsVertical())
        return {length, isWordSpace, width, {0, m_descent}, {width, m_ascent}};

    // Vertical writing hangs the glyph below its origin: x = 500, w = -1000 and width 1000 give a
    // cell from (-0.5, 0) to (0.5, -1).
    const pdf_vmtx vertical = pdf_lookup_vmtx(Context(), m_loaded.get(), cid);
    const double left = -vertical.x / kUnitsPerEm;
    const double advance = vertical.w / kUnitsPerEm;
    return {length, isWordSpace, advance, {left, 0}, {left + width, advance}};
}

} // namespace host
