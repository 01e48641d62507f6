#pragma once

#include "host/fonts/document_font.h"

#include <QPointF>

namespace host {

/// The room that a character takes, for a font size of 1.
struct Glyph {
    std::size_t codeLength = 1;
    bool isWordSpace = false;
    double advance = 0; ///< Along the direction of writing.
    QPointF cellCorner;
    QPointF cellOpposite;
};

/// Measures text as the renderer sets it. A font that is missing or broken gets the renderer's substitute.
class FontMetrics {
public:
    FontMetrics(Document& document, pdf_obj* font);

    bool IsVertical() const { return m_loaded && m_loaded->wmode != 0; }
    /// The first character of a text that is not empty.
    Glyph GlyphAt(std::string_view text) const;

private:
    void ReadType3(pdf_obj* font);
    void ReadHeights(pdf_obj* font);
    double Type3Width(int code) const;

    LoadedFont m_loaded; ///< Null for a Type 3 font, whose glyphs MuPDF would run to load it.
    ObjPtr m_type3Widths;
    std::int64_t m_type3FirstCode = 0;
    double m_type3Scale = 0;
    double m_ascent = 0.8;
    double m_descent = -0.2;
};

} // namespace host
