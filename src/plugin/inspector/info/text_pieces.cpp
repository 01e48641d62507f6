/*
 * Formats the lines that the builders share, from the hit alone and without keeping state.
 * Something absent comes back as an empty string or an empty optional, so callers can leave out
 * its label or choose a default.
 */
#include "plugin/inspector/info/text_pieces.h"

#include "plugin/inspector/info/hit_resources.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/text.h"

QString Enclosed(const QString& before, const QString& text, const QString& after)
{
    return text.isEmpty() ? text : before + text + after;
}

QString PagePiece(const CContentHit& hit)
{
    // The index counts from 0, so index 0 prints as page 1.
    return Format(" page# %d", hit.m_pageIndex + 1);
}

QString BoxLine(const CContentHit& hit)
{
    const double left = ToDouble(hit.m_bbox.left);
    const double bottom = ToDouble(hit.m_bbox.bottom);
    // The subtraction is done on doubles, where the difference of two Fixed values cannot
    // overflow. Edges at 10 and 110 give w=100.
    return Format("   BBox: x=%.2lf, y=%.2lf, w=%.2lf, h=%.2lf\n", left, bottom, ToDouble(hit.m_bbox.right) - left,
                  ToDouble(hit.m_bbox.top) - bottom);
}

QString MatrixLine(const CContentHit& hit)
{
    // The binding follows the declaration order of the matrix fields; h and v are the translation.
    const auto& [a, b, c, d, h, v] = hit.m_matrix;
    return Format("   Transform(CTM):[%.2f %.2f %.2f %.2f %.2f %.2f ]\n", ToDouble(a), ToDouble(b), ToDouble(c),
                  ToDouble(d), ToDouble(h), ToDouble(v));
}

QString RenderIntentLine(Atom intent)
{
    return Enclosed("   Render Intent: ", PdfTextToCString(Core::AtomText(intent)));
}

QString ExtGStateNameLine(const CContentHit& hit)
{
    return FormatResNameLine(hit, hit.m_extGStateObj, hit.m_inAnnot ? HIT_ANNOT_EXTGSTATE : HIT_PAGE_EXTGSTATE);
}

QString ColorSpaceNameLine(const CContentHit& hit, PaintSides side)
{
    // The key depends on both the side and whether the hit lies in an annotation.
    const HitKind fillKey = hit.m_inAnnot ? HIT_ANNOT_FILL_CS : HIT_PAGE_FILL_CS;
    const HitKind strokeKey = hit.m_inAnnot ? HIT_ANNOT_STROKE_CS : HIT_PAGE_STROKE_CS;
    return FormatResNameLine(hit, GetHitColorSpaceObj(hit, side), side == PAINT_FILL ? fillKey : strokeKey);
}

std::optional<double> OpacityEntry(CosObj dict, std::string_view key)
{
    const CosObj entry = EntryOf(dict, key);
    // The type is checked before the value is read. An empty result differs from an opacity of 0,
    // so a caller can put in 1 for a missing entry.
    return IsA(entry, CosType::Fixed) ? std::optional(ToDouble(Cos::FixedValue(entry))) : std::nullopt;
}
