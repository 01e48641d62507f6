/*
 * Writes the drawing of a note or text box as PDF operators and stores it as the normal
 * appearance. AddAppearance() chooses by subtype, the content functions build the operators, and
 * SetAppearance() wraps them in a form. The form is drawn in the page's own coordinates: its /BBox
 * equals the annotation's /Rect and it has no /Matrix, so a reader places it without shifting or
 * scaling.
 */
#include "host/pdf/appearance.h"

#include "host/core/encoding.h"
#include "host/pdf/boxes.h"
#include "host/pdf/document.h"
#include "host/pdf/object_store.h"

#include <QLineF>
#include <QPolygonF>

namespace host {
namespace {

constexpr double kFontSize = 9;
constexpr double kLeading = 1.15;
constexpr double kPadding = 2;
constexpr double kArrowLength = 7;
constexpr double kArrowAngle = 25;

// The font's name here must stay the one that TextBoxContent() and the /DA entry select.
constexpr std::string_view kFormEntries = "<< /Type /XObject /Subtype /Form /Resources << /Font << /Helv << "
                                          "/Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                          "/Encoding /WinAnsiEncoding >> >> >> >>";

/// One line of a content stream.
QByteArray Op(std::initializer_list<double> operands, const char* name)
{
    QByteArray line;
    for (const double operand : operands)
        line += QByteArray::number(operand, 'f', 3) + ' ';
    return line + name + '\n';
}

QByteArray Stroke(const QPolygonF& points)
{
    QByteArray path;
    for (const QPointF& point : points)
        path += Op({point.x(), point.y()}, path.isEmpty() ? "m" : "l");
    return path + "S\n";
}

/// Fills and frames the box, then moves the origin to the corner that the reader sees at its lower left.
/// Answers the size that the reader sees.
QSizeF BeginBox(QByteArray& content, pdf_obj* annot, const QRectF& box)
{
    // A missing component reads as 0, so without /C the box is black.
    const auto color = std::bind_front(NumberAt, pdf_dict_get(Context(), annot, PDF_NAME(C)));
    // The frame is one unit wide, the default, and half of it falls outside its path. The inset
    // keeps that half within the box.
    const QRectF frame = box.adjusted(0.5, 0.5, -0.5, -0.5);
    content += Op({color(0), color(1), color(2)}, "rg");
    content += Op({frame.x(), frame.y(), frame.width(), frame.height()}, "re B");

    // For a box from (0, 0) to (100, 50) and a /Rotate of 90, the upright box is 50 wide and 100
    // high with its corner at (0, -100). That corner maps back to (100, 0), the page's lower
    // right, which the reader sees at the lower left. The result is "0 1 -1 0 100 0 cm".
    const QTransform turn = QTransform().rotate(pdf_dict_get_int(Context(), annot, PDF_NAME(Rotate)));
    const QRectF upright = turn.inverted().mapRect(box);
    const QPointF origin = turn.map(upright.topLeft());
    // Comes after the frame, which is in page coordinates. What the callers append is measured
    // from the new origin.
    content += Op({turn.m11(), turn.m12(), turn.m21(), turn.m22(), origin.x(), origin.y()}, "cm");
    return upright.size();
}

QByteArray NoteContent(pdf_obj* annot, const QRectF& box)
{
    QByteArray content;
    const QSizeF size = BeginBox(content, annot, box);
    for (const double height : {0.3, 0.5, 0.7})
        content += Stroke({{size.width() * 0.2, size.height() * height}, {size.width() * 0.8, size.height() * height}});
    return content;
}

/// For a font size of 1.
double WidthInHelvetica(const QStringList& lines)
{
    const Owned<fz_font, fz_drop_font> font(Call([](fz_context* ctx) { return fz_new_base14_font(ctx, "Helvetica"); }));
    double widest = 0;
    for (const QString& line : lines) {
        double width = 0;
        for (const QChar character : line) {
            // The advance is in units of the font size, so the sum times that size is the width on
            // the page.
            width += Call([&](fz_context* ctx) {
                return fz_advance_glyph(ctx, font.get(), fz_encode_character(ctx, font.get(), character.unicode()), 0);
            });
        }
        widest = std::max(widest, width);
    }
    return widest;
}

QByteArray TextBoxContent(pdf_obj* annot, const QRectF& box)
{
    const QString text = QString::fromUtf8(
        Call([&](fz_context* ctx) { return pdf_dict_get_text_string(ctx, annot, PDF_NAME(Contents)); }));
    // Splitting an empty text still gives one empty line, so the division by the number of lines
    // below is sound.
    const QStringList lines = text.trimmed().remove(u'\r').split(u'\n');

    QByteArray content;
    const QSizeF size = BeginBox(content, annot, box);
    // Lines are not wrapped, so the widest one and their number set the size. In a box of 104 by
    // 50, two lines with a widest of 20 allow 100 / 20 = 5 by width and 46 / 2.3 = 20 by height,
    // which makes 5. The lower limit of 1.0 on the width avoids dividing by zero for an empty
    // text.
    const double fittingSize =
        std::min((size.width() - 2 * kPadding) / std::max(WidthInHelvetica(lines), 1.0),
                 (size.height() - 2 * kPadding) / (kLeading * static_cast<double>(lines.size())));
    const double fontSize = std::clamp(fittingSize, 1.0, kFontSize);

    // The fill is still the box's color here, so it is set to black for the text.
    content += "0 g BT /Helv " + Op({fontSize}, "Tf") + Op({fontSize * kLeading}, "TL");
    // The ' operator moves down one leading before it shows a line, so the start lies higher by
    // that much. At size 5 in a height of 50 it is 49.25, and the first baseline comes to 43.5,
    // which is 0.9 of the size below the padding.
    content += Op({kPadding, size.height() - kPadding + fontSize * (kLeading - 0.9)}, "Td");
    for (const QString& line : lines)
        content += '<' + QByteArray::fromStdString(ToHostEncoding(line)).toHex() + "> '\n";
    return content + "ET\n";
}

QPolygonF CalloutOf(pdf_obj* annot)
{
    QPolygonF points;
    pdf_obj* const numbers = pdf_dict_gets(Context(), annot, "CL");
    // Takes the numbers in pairs and ignores an odd last one. Without /CL there are no points.
    for (int index = 0; index + 1 < pdf_array_len(Context(), numbers); index += 2)
        points << QPointF(NumberAt(numbers, index), NumberAt(numbers, index + 1));
    return points;
}

/// The line, with an open arrow at its first point.
QByteArray CalloutContent(const QPolygonF& callout)
{
    // Needs two points, for the direction of the first stretch. Each barb starts at the tip and
    // leaves it 25 degrees to one side of the line. angle() and fromPolar() count angles the same
    // way, so the upward y axis does not matter.
    const auto barb = [&](double angle) {
        return callout[0] + QLineF::fromPolar(kArrowLength, QLineF(callout[0], callout[1]).angle() + angle).p2();
    };
    return Stroke(callout) + Stroke({barb(kArrowAngle), callout[0], barb(-kArrowAngle)});
}

ObjPtr Parse(Document& document, std::string_view source)
{
    const BufferPtr buffer = NewBuffer(source);
    const StreamPtr stream(Call([&](fz_context* ctx) { return fz_open_buffer(ctx, buffer.get()); }));
    pdf_lexbuf tokens;
    pdf_lexbuf_init(Context(), &tokens, PDF_LEXBUF_SMALL);
    // Releases the token buffer also when the parsing throws.
    const Owned<pdf_lexbuf, pdf_lexbuf_fin> tokensOwner(&tokens);
    return Make([&](fz_context* ctx) { return pdf_parse_stm_obj(ctx, document.Pdf(), stream.get(), &tokens); });
}

// The bounds must be what /Rect holds by now, or readers would scale the form to fit. An earlier
// /AP is replaced as a whole.
void SetAppearance(Document& document, pdf_obj* annot, const QRectF& bounds, const QByteArray& content)
{
    ObjectStore& objects = document.Objects();
    const ObjPtr form = objects.AddStream(Parse(document, kFormEntries).get(), content.toStdString());
    objects.DictPut(form.get(), "BBox", NewRectArray(document.Pdf(), bounds).get());

    const ObjPtr appearances = Parse(document, "<< >>");
    Call([&](fz_context* ctx) { pdf_dict_put(ctx, appearances.get(), PDF_NAME(N), form.get()); });
    objects.DictPut(annot, "AP", appearances.get());
}

/// How far the box lies inside the bounds, in the order of /RD: left, top, right, bottom. (A QRectF keeps the
/// document's coordinates, so its top() is the lower edge.)
ObjPtr NewMarginArray(pdf_document* pdf, const QRectF& bounds, const QRectF& box)
{
    // Bounds from (0, 0) to (120, 80) around a box from (10, 20) to (110, 70) give 10, 10, 10, 20.
    const std::array margins{box.left() - bounds.left(), bounds.bottom() - box.bottom(), bounds.right() - box.right(),
                             box.top() - bounds.top()};
    ObjPtr array = Make([&](fz_context* ctx) { return pdf_new_array(ctx, pdf, std::ssize(margins)); });
    for (const double margin : margins)
        Call([&](fz_context* ctx) { pdf_array_push_real(ctx, array.get(), margin); });
    return array;
}

void AddTextBoxAppearance(Document& document, pdf_obj* annot, const QRectF& box)
{
    ObjectStore& objects = document.Objects();
    objects.DictPut(annot, "DA", Parse(document, "(/Helv 9 Tf 0 g)").get());

    const QPolygonF callout = CalloutOf(annot);
    if (callout.size() < 2)
        return SetAppearance(document, annot, box, TextBoxContent(annot, box));

    // The line's own bounds leave out the barbs, which the /BBox would then clip.
    const QRectF bounds =
        box | callout.boundingRect().adjusted(-kArrowLength, -kArrowLength, kArrowLength, kArrowLength);
    objects.DictPut(annot, "Rect", NewRectArray(document.Pdf(), bounds).get());
    objects.DictPut(annot, "RD", NewMarginArray(document.Pdf(), bounds, box).get());
    // The callout goes first: it is in page coordinates, which the box's "cm" changes for all that
    // follows, and the box then covers the line where they overlap.
    SetAppearance(document, annot, bounds, CalloutContent(callout) + TextBoxContent(annot, box));
}

} // namespace

// Takes /Rect for the box itself, so it must not yet have been grown for a callout.
// SetAnnotColor() sees to this by calling only while there is no /AP.
void AddAppearance(Document& document, pdf_obj* annot)
{
    fz_context* const ctx = Context();
    pdf_obj* const subtype = pdf_dict_get(ctx, annot, PDF_NAME(Subtype));
    const QRectF box = RectOf(pdf_dict_get(ctx, annot, PDF_NAME(Rect)));
    if (pdf_name_eq(ctx, subtype, PDF_NAME(Text)))
        SetAppearance(document, annot, box, NoteContent(annot, box));
    else if (pdf_name_eq(ctx, subtype, PDF_NAME(FreeText)))
        AddTextBoxAppearance(document, annot, box);
}

} // namespace host
