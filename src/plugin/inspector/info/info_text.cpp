/*
 * Picks the builder for a hit by its kind, and holds the builders for annotations, forms and
 * shadings. These three append to one string inside WriteText, so the lines added before a host
 * error survive it. NextTextLine works on finished text instead: it cuts off one line per call and
 * keeps its whole state in the caller's position.
 */
#include "plugin/inspector/info/info_text.h"

#include "plugin/inspector/info/color_space_text.h"
#include "plugin/inspector/info/hit_resources.h"
#include "plugin/inspector/info/text_pieces.h"
#include "plugin/model/cos_values.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/text.h"

namespace {

/// The annotation, form or shading that was hit.
CosObj HitObject(const CContentHit& hit)
{
    // The null object spares the builders a check of their own, as back() on an empty chain is
    // undefined.
    return hit.m_chain.empty() ? CosObj{} : hit.m_chain.back();
}

QString FieldTypeName(std::string_view type)
{
    if (type == "Tx")
        return "Text";
    if (type == "Ch")
        return "Choice";
    if (type == "Btn")
        return "Button";
    // Any other type is shown under its own name.
    return type == "Sig" ? "Signature" : FromHostEncoding(type);
}

QString FieldName(CosObj widget)
{
    const CosObj name = EntryOf(widget, "T");
    const std::string_view bytes = IsA(name, CosType::String) ? Cos::StringValue(name) : "";
    // The mark at the start tells the two kinds of string apart: with it the bytes are decoded as
    // PDF text, without it they are read in the host's encoding.
    return bytes.starts_with(kUnicodeMark) ? PdfTextToCString(bytes) : FromHostEncoding(bytes);
}

QString DescribeGroup(const CContentHit& hit)
{
    QString text = "\nHas Transparency Group";
    // Without an extended graphics state the default opacity is stated. With one, an opacity line
    // appears only if the state has a real number under ca, so 0.5 prints as 0.50.
    if (!IsA(hit.m_extGStateObj, CosType::Dict))
        return text + "\n   Opacity: 1.0";
    text += "\n   Extended Graphics State:\n   " + ExtGStateNameLine(hit);
    if (const std::optional<double> opacity = OpacityEntry(hit.m_extGStateObj, "ca"))
        text += Format("\n   Opacity: %.2f", *opacity);
    return text;
}

} // namespace

QString BuildInfoText(const CContentHit& hit)
{
    // Matches only the annotation itself. Content inside an annotation has kinds of its own and is
    // left to the tests below.
    if (hit.m_kind == HIT_ANNOT)
        return BuildAnnotInfoText(hit);
    if (IsFormKind(hit.m_kind))
        return BuildFormInfoText(hit);
    if (IsImageKind(hit.m_kind))
        return BuildImageInfoText(hit);
    if (IsTextKind(hit.m_kind))
        return BuildTextInfoText(hit);
    if (IsPathKind(hit.m_kind))
        return BuildPathInfoText(hit);
    return IsShadingKind(hit.m_kind) ? BuildShadingInfoText(hit) : QString();
}

QString BuildAnnotInfoText(const CContentHit& hit)
{
    return WriteText([&](QString& text) {
        const CosObj annot = HitObject(hit);
        text += "Annotation: (";
        const std::string_view subtype = NameOf(EntryOf(annot, "Subtype"));
        text += FromHostEncoding(subtype);
        // A widget also shows its field type within the parentheses, so a text field gives
        // "Annotation: (Widget:Text)" followed by its name.
        if (subtype == "Widget")
            text += ':' + FieldTypeName(NameOf(EntryOf(annot, "FT"))) + ')' + "\n   Field Name: " + FieldName(annot);
        else
            text += ')';
        text += '\n' + BoxLine(hit);
        // A missing entry counts as 1, and full opacity is not worth a line.
        if (const double opacity = OpacityEntry(annot, "CA").value_or(1); opacity != 1)
            text += Format("   Opacity: %.2f", opacity);
    });
}

QString BuildFormInfoText(const CContentHit& hit)
{
    return WriteText([&](QString& text) {
        text += hit.m_kind == HIT_PAGE_FORM ? "Form XObject: On Page :" : "Form XObject: On Annot :";
        // The level is one more than the depth shown: level 3 prints as 2.
        text += PagePiece(hit) + Format("\n   Levels Deep: %d", hit.m_level - 1);
        text += "\n   " + FormatResNameLine(hit, HitObject(hit));
        text += '\n' + BoxLine(hit) + MatrixLine(hit);
        if (IsA(EntryOf(HitObject(hit), "Group"), CosType::Dict))
            text += DescribeGroup(hit);
    });
}

QString BuildShadingInfoText(const CContentHit& hit)
{
    return WriteText([&](QString& text) {
        text += hit.m_kind == HIT_PAGE_SHADING ? "Shading:On Page: " : "Shading:On Annot: ";
        text += PagePiece(hit);
        if (!IsNull(DictOf(HitObject(hit))))
            text += "\n   " + FormatResNameLine(hit, HitObject(hit));
        // The line feed ends whichever line came last, the heading or the resource name, as
        // neither brings its own.
        text += '\n' + BoxLine(hit) + MatrixLine(hit);
        if (const CosObj colorSpace = GetHitColorSpaceObj(hit); !IsNull(colorSpace))
            text += "   ColorSpace: " + DescribeColorSpace(colorSpace, GetHitResources(hit, HIT_PAGE_FILL_CS));
    });
}

QString NextTextLine(QStringView text, qsizetype& position)
{
    if (position >= 0 && position < text.size()) {
        // The whole rest of the text is searched for a line feed before a carriage return is
        // considered. From position 0, "a\rb\nc" gives "a\rb" and moves the position to 4.
        for (const QChar end : {u'\n', u'\r'}) {
            if (const qsizetype found = text.indexOf(end, position); found >= 0) {
                const QStringView line = text.sliced(position, found - position);
                position = found + 1;
                return line.toString();
            }
        }
    }
    // Also reached when the position is outside the text or the last line has no end. An empty
    // result may just as well be a blank line, so a caller cannot loop until one comes; it has to
    // count the line breaks beforehand, or it starts over at the top.
    position = text.startsWith(u'\n') ? 1 : 0;
    return {};
}
