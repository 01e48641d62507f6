/*
 * Composes the report for a path hit: how it is painted, its extended graphics state, its line
 * attributes and its colour functions. The sections start with their own line feeds and are empty
 * when they have nothing to tell, so BuildPathInfoText can append them without knowing which came
 * before. Position and matrix come straight from the hit; everything after them needs its graphics
 * state.
 */
#include "plugin/inspector/info/color_value_text.h"
#include "plugin/inspector/info/info_text.h"
#include "plugin/inspector/info/text_pieces.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/text.h"

#include <QStringList>

#include <ranges>

namespace {

QString DescribeSide(const CContentHit& hit, PaintSides side)
{
    // The name line may be empty, and Enclosed then drops its line feed and indent as well,
    // leaving no gap above the colour.
    return Enclosed("\n   ", ColorSpaceNameLine(hit, side)) + '\n' + DescribePaintColorSpace(hit, side);
}

QString DescribePaint(const CContentHit& hit)
{
    // Content may define a path without painting it, for instance to clip with it.
    if (hit.m_paintOp == 0)
        return "\nInvisible: (Not Drawn)";
    QString text;
    // The sides are separate bits, so a path that is both stroked and filled gets both parts.
    if (hit.m_paintSides & PAINT_STROKE)
        text += "\nStroke:" + DescribeSide(hit, PAINT_STROKE);
    if (hit.m_paintSides & PAINT_FILL) {
        text += "\nFill: ";
        // The fill side is known to be set here, so a missing PATH_FILL bit means the even-odd
        // rule.
        text += hit.m_paintOp & PATH_FILL ? "(Non-Zero Winding Rule)" : "(Even-Odd Rule)";
        text += DescribeSide(hit, PAINT_FILL);
    }
    return text;
}

/// Only for a path that is painted on one side.
QString DescribeOpacity(const CContentHit& hit)
{
    const auto line = [&](const char* format, std::string_view key) {
        // A missing entry counts as 1, the opaque default, and gives no line.
        const double opacity = OpacityEntry(hit.m_extGStateObj, key).value_or(1);
        return opacity != 1 ? Format(format, opacity) : QString();
    };
    // Compares the whole set of bits: with both sides set, the value equals neither case and falls
    // to the default.
    switch (hit.m_paintSides) {
    case PAINT_STROKE: return line("\n   Stroke Opacity: %.2f", "CA");
    case PAINT_FILL: return line("\n   Fill Opacity: %.2f", "ca");
    default: return {};
    }
}

QString DescribeSoftMask(ContentExtGState state)
{
    if (!PDFEditRead::HasSoftMask(state))
        return {};
    const Atom name = PDFEditRead::SoftMaskName(state);
    // A mask may be present without having a name; it is still reported.
    if (name == Atom::Invalid)
        return "\n   Has Soft Mask";
    // None is the name that switches masking off, so it counts as having no mask.
    return name == AtomOf("None") ? QString() : "\n   Soft Mask: " + TextOf(name);
}

QString DescribeExtGState(const CContentHit& hit)
{
    const ContentExtGState state = hit.m_gstate.extGState;
    QString text = "\n\nExtended Graphics State:\n   " + ExtGStateNameLine(hit) + DescribeOpacity(hit)
                   + Enclosed("\n", RenderIntentLine(hit.m_gstate.renderIntent));
    // Normal is the default blend mode and goes unmentioned.
    if (const QString blendMode = TextOf(PDFEditRead::BlendMode(state)); blendMode != "Normal")
        text += "\n   Blending Mode: " + blendMode;
    if (PDFEditRead::StrokeOverprint(state))
        text += "\n   Stroke Overprint Enabled";
    if (PDFEditRead::FillOverprint(state))
        text += "\n   Fill Overprint Enabled";
    text += DescribeSoftMask(state);
    if (PDFEditRead::AlphaIsShape(state))
        text += "\n   Alpla Is Shape: True";
    return text;
}

QString DescribeCap(const GraphicsState& state)
{
    // The numbers are those of the PDF line cap style. An unknown one adds nothing, while an
    // unknown join below is named as such.
    switch (state.lineCap) {
    case 0: return "   LineCap: Butt";
    case 1: return "   LineCap: Round";
    case 2: return "   LineCap: Projecting Square";
    default: return {};
    }
}

QString DescribeJoin(const GraphicsState& state)
{
    switch (state.lineJoin) {
    // Only a miter join makes use of the limit.
    case 0: return Format("\n   Miter Join, Limit: %2.2f points", ToDouble(state.miterLimit));
    case 1: return "\n   Round Join";
    case 2: return "\n   Bevel Join";
    default: return "\n   Unknown Line Join";
    }
}

QString DescribeDash(const DashPattern& dash)
{
    // No entries, or two leading zeros, stand for a solid line, which gets no dash text.
    if (dash.count <= 0 || (dash.entries[0] == 0 && dash.entries[1] == 0))
        return {};
    QStringList entries;
    // A Fixed without a fractional part prints as an integer and a blank, any other with one
    // decimal: 3 and 2.5 give "3 ,2.5" after the join. The view stops after count entries, as the
    // rest are not part of the pattern.
    for (const Fixed entry : dash.entries | std::views::take(dash.count))
        entries << (entry % kFixedOne == 0 ? Format("%d ", entry / kFixedOne) : Format("%.1f", ToDouble(entry)));
    return Format("\n   Dash Pattern(%d): ", dash.count) + entries.join(',');
}

QString DescribeLine(const GraphicsState& state)
{
    return Format("\n\nLine Attributes:\n   Width: %2.2f points\n", ToDouble(state.lineWidth)) + DescribeCap(state)
           + DescribeJoin(state) + DescribeDash(state.dash);
}

QString DescribeColorFunctions(CosObj extGState)
{
    QString list;
    for (const char* const key : {"BG", "BG2", "TR", "TR2", "UCR", "UCR2"}) {
        // Only the presence of a key is told, not its function. When none is there, the list stays
        // empty and Enclosed drops the heading too.
        if (!IsNull(EntryOf(extGState, key)))
            list += Format(",%s ", key);
    }
    return Enclosed("\n\nColor Functions:\n ", list);
}

} // namespace

QString BuildPathInfoText(const CContentHit& hit)
{
    return WriteText([&](QString& text) {
        text += hit.m_kind == HIT_PAGE_PATH ? "Path: On Page :" : "Path: On Annot :";
        text += PagePiece(hit) + '\n' + BoxLine(hit) + MatrixLine(hit);
        // The return leaves only the lambda, so the position and matrix lines above are kept. The
        // parts below read the graphics state and must not run without it.
        if (!hit.m_hasGState) {
            text += "\n  No Graphics State";
            return;
        }
        text += DescribePaint(hit);
        if (!IsNull(hit.m_extGStateObj))
            text += DescribeExtGState(hit);
        // Width, cap, join and dash affect only a stroke, so a path that is just filled does not
        // list them.
        if (hit.m_paintSides & PAINT_STROKE)
            text += DescribeLine(hit.m_gstate);
        text += DescribeColorFunctions(hit.m_extGStateObj);
    });
}
