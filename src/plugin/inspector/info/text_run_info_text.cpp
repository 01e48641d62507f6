/*
 * Builds the text that describes a text hit, section by section: font, run, graphics state, paint
 * and text state. BuildTextInfoText fixes the order and appends to one string, while the Describe
 * helpers each return a finished piece. Preference switches decide on the run, graphics state and
 * text state; the paint sections depend on the hit having a graphics state. A hit without a usable
 * font dictionary adds nothing at all.
 */
#include "plugin/util/text.h"

#include "plugin/inspector/fonts/font_facts.h"
#include "plugin/inspector/fonts/system_fonts.h"
#include "plugin/inspector/info/color_value_text.h"
#include "plugin/inspector/info/hit_resources.h"
#include "plugin/inspector/info/info_text.h"
#include "plugin/inspector/info/text_pieces.h"
#include "plugin/prefs/preferences.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/hex.h"

namespace {

constexpr int kInvisibleRenderMode = 3;
// PDF's render modes 4 to 7 add the glyphs to the clipping path, and in the range 0 to 7 these are
// just the modes with this bit set: 6 is 110 in binary, 2 is 010.
constexpr int kRenderModeClips = 0x4;
constexpr int kLastRenderMode = 7;
constexpr qsizetype kCharCodeIndent = 13;

const char* TrueOrFalse(bool value)
{
    return value ? "true" : "false";
}

// An average by integer division: 6 bytes for 3 characters give 2, and 5 for 3 give 1. The result
// is at least 1, also for a run without characters, so callers can use it as a group size.
int BytesPerChar(const CContentHit& hit)
{
    return hit.m_charCount > 0 ? std::max(hit.m_textLen / hit.m_charCount, 1) : 1;
}

QString DescribeSubstitution(CosObj font)
{
    const SysFontMatch match = FindMatchingSysFont(font);
    // An exact match means that nothing is substituted, so the caller appends an empty string.
    // Otherwise the line says either that no match was found, or which font is the guess, if the
    // match has a name.
    if (match.exact)
        return {};
    const QString heading = " *Font Substituted: ";
    if (!match)
        return heading + " Not On System, Unknown Substitution\n";
    return heading + (match.name.isEmpty() ? "Unknown Font\n" : " Guess: " + FromHostEncoding(match.name) + '\n');
}

QString DescribeEmbedding(CosObj font)
{
    const bool embedded = IsFontEmbedded(font);
    QString text = Format("   Embedded: %s\n", TrueOrFalse(embedded));
    if (embedded) {
        text += Enclosed("   Embed Type: ", GetFontFile3Subtype(font), "\n");
        text += Format("   Subset: %s\n", TrueOrFalse(IsCIDFont(font)));
    }
    return text;
}

QString DescribeFont(const CContentHit& hit)
{
    const CosObj font = hit.m_fontObj;
    const QString subtype = GetFontSubtype(font);
    const bool embedded = IsFontEmbedded(font);

    QString text = "\nFont:\n" + Enclosed("   ", FormatResNameLine(hit, font), "\n");
    text += Format("   Name: %s\n", PdfTextToCString(BytesOf(GetBaseFontName(font, SubsetTag::Keep))));
    text += Format("Type: %s", subtype);
    // The type line is still open here, so the remark lands on that line. For such a font the
    // section ends at once, without substitution, encoding, embedding or multibyte lines.
    if (!embedded && IsBase14Font(font))
        return text + "  (Base 14 Font)\n";

    text += '\n';
    // A Type0 font is composite: its glyphs come from a descendant font, whose subtype is
    // therefore given as well.
    if (subtype == "Type0") {
        const QString descendant = GetFontSubtype(font, FontLevel::Descendant);
        text += (descendant.isEmpty() ? "  No Descendants" : Format("   Descendant: %s", descendant)) + '\n';
    }
    // The glyphs of a Type3 font are drawn by content streams in the document, so neither a system
    // font nor an embedded font program comes into question.
    if (!embedded && subtype != "Type3")
        text += DescribeSubstitution(font);
    const std::string_view encoding = Core::AtomText(PDModel::FontEncodingName(PDModel::FontFromCosObj(font)));
    text += Format("   Encoding: %s\n", PdfTextToCString(encoding.empty() ? "Built-In" : encoding));
    if (subtype != "Type3")
        text += DescribeEmbedding(font);
    const bool multiByte = PDFEditRead::FontIsMultiByte(PDFEditWrite::FontFromCosObj(font));
    return text + Format("   Multibyte : %s (%d Bytes/Char)\n", TrueOrFalse(multiByte), BytesPerChar(hit));
}

QString DescribeRun(const CContentHit& hit)
{
    QString text = "\nText Run Data:\n" + Format("   Num Chars: %d\n", hit.m_charCount);
    // The byte count gets a line only where it tells something new: 20 characters in 40 bytes show
    // both numbers, 20 in 20 only the first.
    if (hit.m_textLen != hit.m_charCount)
        text += Format("   Num Bytes: %d\n", hit.m_textLen);
    text += "   Char Code: " + FormatHexBytes(hit.m_text, BytesPerChar(hit), QString(kCharCodeIndent, ' '));
    // The hit may hold fewer bytes than the run has; the dots mark the dump as cut short.
    if (std::ssize(hit.m_text) < hit.m_textLen)
        text += "...";
    return text + '\n';
}

QString DescribeGraphicsState(const CContentHit& hit)
{
    QString text = "\nGraphic State:\n" + Enclosed("", RenderIntentLine(hit.m_gstate.renderIntent), "\n")
                   + Enclosed("   ", ExtGStateNameLine(hit), "\n");
    if (const CosObj knockout = EntryOf(hit.m_extGStateObj, "TK"); IsA(knockout, CosType::Boolean))
        text += QString("   Knockout: ") + (Cos::BooleanValue(knockout) ? "True\n" : "False\n");
    return text + MatrixLine(hit) + BoxLine(hit);
}

QString DescribePaint(const CContentHit& hit)
{
    QString text;
    // The two sides are separate bits, so text that is both filled and stroked gets both sections.
    if (hit.m_paintSides & PAINT_FILL) {
        text += "\nFill:\n" + Enclosed("   ", ColorSpaceNameLine(hit, PAINT_FILL), "\n")
                + DescribePaintColorSpace(hit, PAINT_FILL) + '\n';
    }
    if (hit.m_paintSides & PAINT_STROKE) {
        text += "\nStroke:\n" + Enclosed("       ", ColorSpaceNameLine(hit, PAINT_STROKE), "\n")
                + DescribePaintColorSpace(hit, PAINT_STROKE)
                + Format("\n   Width: %2.2f\n", ToDouble(hit.m_gstate.lineWidth));
    }
    if (hit.m_textState.renderMode == kInvisibleRenderMode)
        text += "\nTransparent Text\n";
    if (hit.m_textState.renderMode & kRenderModeClips)
        text += "\nClipping Path:\n";
    return text;
}

QString DescribeTextState(const TextState& state)
{
    // The test is on the Fixed value itself, before rounding, so a tiny spacing that is not zero
    // still gets a line, which then reads 0.00.
    const auto unlessZero = [](const char* format, Fixed value) {
        return value != 0 ? Format(format, ToDouble(value)) : QString();
    };
    QString text = "\nText State:\n" + Format("   Size: %.2f\n", ToDouble(state.fontSize))
                   + unlessZero("   CharSpacing: %.2f\n", state.charSpacing)
                   + unlessZero("   WordSpacing: %.2f\n", state.wordSpacing);
    // A mode outside PDF's range of 0 to 7 is left out instead of being printed as if it meant
    // something.
    if (state.renderMode >= 0 && state.renderMode <= kLastRenderMode)
        text += Format("   RenderMode: %d\n", state.renderMode);
    return text + unlessZero("   HScale: %.2f\n", state.horizontalScale)
           + unlessZero("   TextRise: %.2f\n", state.rise);
}

} // namespace

QString BuildTextInfoText(const CContentHit& hit)
{
    return WriteText([&](QString& text) {
        if (!IsA(hit.m_fontObj, CosType::Dict) || IsNull(PDModel::FontFromCosObj(hit.m_fontObj).object))
            return;
        text += hit.m_kind == HIT_PAGE_TEXT ? "Text: On Page : " : "Text: On Annot : ";
        text += PagePiece(hit);
        text += DescribeFont(hit);
        if (g_popupDispTextRun)
            text += DescribeRun(hit);
        // A failure in here costs no more than the rest of this block: the sections appended
        // before stay, and the text state still follows.
        Attempt([&] {
            if (g_popupDispGraphState)
                text += DescribeGraphicsState(hit);
            if (hit.m_hasGState)
                text += DescribePaint(hit);
        });
        if (g_popupDispTextState)
            text += DescribeTextState(hit.m_textState);
    });
}
