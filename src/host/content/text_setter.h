#pragma once

#include "host/content/font_metrics.h"
#include "host/content/geometry.h"
#include "host/content/state.h"

#include <unordered_map>

namespace host {

struct Operands;

/// Keeps the text position, and works out where shown text lands.
class TextSetter {
public:
    struct Run {
        QTransform matrix; ///< From text space at the first character to user space.
        Bounds bounds; ///< In that text space.
        std::int32_t charCount = 0;
    };

    explicit TextSetter(Document& document) : m_document(document) {}

    void SetMatrix(const QTransform& matrix) { m_matrix = m_lineMatrix = matrix; }
    void StartLine(QPointF offset);
    /// Moves the position past the text. None of the parameters may be open.
    Run Show(const Operands& operands, const TextParameters& parameters);

private:
    const FontMetrics& MetricsOf(ObjectKey font);

    Document& m_document;
    QTransform m_matrix;
    QTransform m_lineMatrix;
    std::unordered_map<std::uint64_t, FontMetrics> m_fonts;
};

} // namespace host
