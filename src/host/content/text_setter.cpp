/*
 * Follows the text position through the text operators and measures each shown run. Show lets a
 * Pen walk the characters and the adjustments between them in text space, takes the run's matrix
 * and bounds from it, and then moves the text matrix to where the pen stopped. The line matrix
 * stays behind for StartLine.
 */
#include "host/content/text_setter.h"

#include "host/content/operation_reader.h"
#include "host/pdf/handles.h"

namespace host {
namespace {

QTransform Shifted(const QTransform& matrix, QPointF offset)
{
    // The shift comes first in the product, so the offset is measured in the matrix's own space:
    // under a scale of 2, an offset of 3 moves by 6.
    return QTransform(1, 0, 0, 1, offset.x(), offset.y()) * matrix;
}

/// Moves along one run, in text space, and gathers the cells of its characters.
class Pen {
public:
    Pen(const FontMetrics& font, const TextParameters& parameters)
        : m_font(font), m_parameters(parameters), m_scale(*parameters.horizontalScale / 100.0),
          m_direction(font.IsVertical() ? QPointF(0, 1) : QPointF(m_scale, 0))
    {
    }

    // A positive number moves back: 250 at size 12 takes off 3 units, times the horizontal scale
    // in horizontal text.
    void Adjust(double thousandths) { m_position -= m_direction * (thousandths / 1000 * *m_parameters.fontSize); }

    void Write(std::string_view text)
    {
        while (!text.empty()) {
            const Glyph glyph = m_font.GlyphAt(text);
            if (m_charCount++ == 0)
                m_start = m_position;
            m_bounds.Add(InRun(glyph.cellCorner));
            m_bounds.Add(InRun(glyph.cellOpposite));
            // Spacing is not multiplied by the font size. An advance of 0.5 at size 10, with a
            // charSpacing of 1 and a wordSpacing of 2 on a word space, moves by 8.
            const double spacing = *m_parameters.charSpacing + (glyph.isWordSpace ? *m_parameters.wordSpacing : 0);
            m_position += m_direction * (glyph.advance * *m_parameters.fontSize + spacing);
            // A code cut short by the end of the text may claim more bytes than are left.
            text.remove_prefix(std::min(glyph.codeLength, text.size()));
        }
    }

    QPointF Position() const { return m_position; }

    TextSetter::Run Finish(const QTransform& textMatrix) const
    {
        // Without characters the start is still the origin, so the matrix is the text matrix
        // itself, and the bounds are empty there.
        return {Shifted(textMatrix, m_start), m_charCount > 0 ? m_bounds : Bounds({}, {}), m_charCount};
    }

private:
    QPointF InRun(QPointF glyphPoint) const
    {
        const QPointF sized = glyphPoint * *m_parameters.fontSize;
        return m_position - m_start + QPointF(sized.x() * m_scale, sized.y() + *m_parameters.rise);
    }

    const FontMetrics& m_font;
    const TextParameters& m_parameters;
    // Must stay declared before m_direction, whose initialiser reads it.
    const double m_scale;
    const QPointF m_direction;
    QPointF m_position;
    QPointF m_start;
    Bounds m_bounds;
    std::int32_t m_charCount = 0;
};

} // namespace

void TextSetter::StartLine(QPointF offset)
{
    SetMatrix(Shifted(m_lineMatrix, offset));
}

TextSetter::Run TextSetter::Show(const Operands& operands, const TextParameters& parameters)
{
    const std::string_view text = operands.text;
    Pen pen(MetricsOf(*parameters.font), parameters);
    std::size_t written = 0;
    // Each offset is a byte position in the joined text: for [(AB) -100 (C)] the text is ABC and
    // the number sits at 2. Offsets must not decrease, or the length would wrap around.
    for (const auto [offset, adjustment] : operands.arrayNumbers) {
        pen.Write(text.substr(written, offset - written));
        pen.Adjust(adjustment);
        written = offset;
    }
    pen.Write(text.substr(written));

    // Taken before m_matrix moves on, as the run starts from the old position.
    const Run run = pen.Finish(m_matrix);
    m_matrix = Shifted(m_matrix, pen.Position());
    return run;
}

const FontMetrics& TextSetter::MetricsOf(ObjectKey font)
{
    auto found = m_fonts.find(font.Bits());
    if (found == m_fonts.end())
        found = m_fonts.try_emplace(font.Bits(), m_document, FromHandle(font.object).get()).first;
    // References into an unordered_map survive later insertions, so a Pen may hold this one.
    return found->second;
}

} // namespace host
