/*
 * Turns one page of a PDF into a display list and that into an image on white paper. The Page
 * constructor looks up the page dictionary and fixes the geometry: the crop box, the rotation and
 * m_toUpright, which leads from PDF space to the turned page with its origin at the top left.
 * Record sends the content and then the annotations through one Canvas, so the annotations lie on
 * top, and Render passes the result to DrawPage.
 */
#include "host/pdf/page.h"

#include "host/pdf/boxes.h"
#include "host/pdf/canvas.h"
#include "host/pdf/handles.h"
#include "host/pdf/list_drawing.h"
#include "host/pdf/page_tree.h"

#include <QPainter>

namespace host {
namespace {

constexpr QRectF kLetter(0, 0, 612, 792);
constexpr double kMaxSide = 1e7;

pdf_obj* FindPage(Document& document, int index)
{
    if (!pdf_is_dict(Context(), PageTreeRoot(document)))
        throw Error(ErrorCode::DamagedDocument, "The catalog has no /Pages dictionary.");

    pdf_obj* const found = PageAt(document, index);
    // Indexes start at 0 and the message counts from 1. The long long keeps the largest int from
    // overflowing.
    if (found == nullptr)
        throw Error(ErrorCode::DamagedDocument, QString("The page tree does not lead to page %1.").arg(index + 1LL));
    return found;
}

QRectF CropBoxOf(pdf_obj* page)
{
    pdf_obj* const mediaEntry = InheritedEntry(page, PDF_NAME(MediaBox));
    const QRectF media = mediaEntry != nullptr ? RectOf(mediaEntry) : kLetter;
    if (media.isEmpty())
        throw Error(ErrorCode::DamagedDocument, "The page's /MediaBox is empty.");
    const QRectF crop = media & RectOf(InheritedEntry(page, PDF_NAME(CropBox)));
    // A crop box that lies wholly outside the media box leaves no area in common, and the media
    // box is shown instead.
    return crop.isEmpty() ? media : crop;
}

int RotationOf(pdf_obj* page)
{
    const int degrees = pdf_to_int(Context(), InheritedEntry(page, PDF_NAME(Rotate))) % 360;
    // Rounds to the nearest quarter turn from 0 to 270. For -90, 315 / 90 is 3, which gives 270;
    // for 100, 505 / 90 is 5, and 5 % 4 gives 90. Adding 360 keeps the dividend positive.
    return (degrees + 360 + 45) / 90 % 4 * 90;
}

double UserUnitOf(pdf_obj* page)
{
    const double unit = pdf_dict_get_real(Context(), page, PDF_NAME(UserUnit));
    // An absent entry reads as 0 and so becomes 1, as does a negative one.
    return unit > 0 ? unit : 1;
}

/// The stream that shows the annotation in its present state, or null.
pdf_obj* ShownAppearance(Document& document, pdf_obj* annot)
{
    fz_context* const ctx = Context();
    const int hiding = PDF_ANNOT_IS_HIDDEN | PDF_ANNOT_IS_NO_VIEW;
    if ((pdf_dict_get_int(ctx, annot, PDF_NAME(F)) & hiding) != 0
        || pdf_name_eq(ctx, pdf_dict_get(ctx, annot, PDF_NAME(Subtype)), PDF_NAME(Popup)))
        return nullptr;

    return Call([&](fz_context*) -> pdf_obj* {
        if (pdf_is_ocg_hidden(ctx, document.Pdf(), nullptr, "View", pdf_dict_get(ctx, annot, PDF_NAME(OC))))
            return nullptr;
        pdf_obj* normal = pdf_dict_getp(ctx, annot, "AP/N");
        // /N is either the stream itself or a dictionary with one stream for each state, from
        // which /AS picks the present one.
        if (!pdf_is_stream(ctx, normal))
            normal = pdf_dict_get(ctx, normal, pdf_dict_get(ctx, annot, PDF_NAME(AS)));
        return pdf_is_stream(ctx, normal) ? normal : nullptr;
    });
}

/// Stretches the appearance's box, as its /Matrix leaves it, over the annotation's rectangle.
std::optional<QTransform> AppearanceToPage(pdf_obj* annot, pdf_obj* appearance)
{
    fz_context* const ctx = Context();
    const QRectF to = RectOf(pdf_dict_get(ctx, annot, PDF_NAME(Rect)));
    const QRectF from = MatrixOf(pdf_dict_get(ctx, appearance, PDF_NAME(Matrix)))
                            .mapRect(RectOf(pdf_dict_get(ctx, appearance, PDF_NAME(BBox))));
    // An empty box would mean a division by zero below.
    if (from.isEmpty() || to.isEmpty())
        return std::nullopt;
    // Qt applies the left factor first. A box of 10 by 20 at the origin, fitted to a rectangle of
    // 20 by 20 at (100, 100), is scaled by 2 and 1 and then moved, so that its corner (10, 20)
    // lands on (120, 120).
    return QTransform::fromTranslate(-from.x(), -from.y())
           * QTransform::fromScale(to.width() / from.width(), to.height() / from.height())
           * QTransform::fromTranslate(to.x(), to.y());
}

void DrawAnnotations(const Page& page, Canvas& canvas)
{
    fz_context* const ctx = Context();
    Document& document = page.GetDocument();
    const ObjPtr resources = FromHandle(page.Resources());
    const ObjPtr annots = Keep(pdf_dict_get(ctx, FromHandle(page.Object()).get(), PDF_NAME(Annots)));
    for (int index = 0; index < pdf_array_len(ctx, annots.get()); ++index) {
        pdf_obj* const annot = pdf_array_get(ctx, annots.get(), index);
        try {
            pdf_obj* const appearance = ShownAppearance(document, annot);
            if (const std::optional<QTransform> toPage = AppearanceToPage(annot, appearance)) {
                const QTransform toUpright = page.AnnotToUpright({ToHandle(document, annot)});
                canvas.DrawForm(appearance, resources.get(), *toPage * toUpright);
            }
        } catch (const Error&) {
            // One damaged annotation does not hide the others.
        }
    }
}

} // namespace

int PageCount(Document& document)
{
    int count = pdf_dict_get_int(Context(), PageTreeRoot(document), PDF_NAME(Count));
    // A /Count that is missing or not positive is replaced by counting the pages one by one.
    if (count <= 0) {
        count = 0;
        ForEachPage(document, [&](pdf_obj*) { return ++count > 0; });
    }
    return count;
}

Page::Page(Document& document, int index) : m_doc(document.Ref()), m_index(index)
{
    const ObjPtr page = Keep(FindPage(document, index));
    m_object = ToHandle(document, page.get());
    m_rotation = RotationOf(page.get());
    m_cropBox = CropBoxOf(page.get());

    const double unit = UserUnitOf(page.get());
    // Written as a negation so that a NaN, which fails every comparison, is refused too.
    if (!(std::max(m_cropBox.width(), m_cropBox.height()) * unit <= kMaxSide))
        throw Error(ErrorCode::TooLarge, "The page is too large to be shown.");
    // PDF's y axis points up and the image's down, hence the negative scale. After that flip Qt's
    // rotation runs clockwise, as /Rotate demands.
    const QTransform turn = QTransform::fromScale(unit, -unit) * QTransform().rotate(m_rotation);
    // Brings the turned box to the origin. Unrotated, 612 by 792 comes out with y from -792 to 0,
    // so everything moves down by 792 and the page's upper left corner becomes (0, 0).
    const QPointF corner = turn.mapRect(m_cropBox).topLeft();
    m_toUpright = turn * QTransform::fromTranslate(-corner.x(), -corner.y());
}

Document& Page::GetDocument() const
{
    return Document::Of(m_doc);
}

CosObj Page::Resources() const
{
    return ToHandle(GetDocument(), InheritedEntry(FromHandle(m_object).get(), PDF_NAME(Resources)));
}

QTransform Page::AnnotToUpright(Annot annot) const
{
    const ObjPtr dict = FromHandle(annot.object);
    if ((pdf_dict_get_int(Context(), dict.get(), PDF_NAME(F)) & ANNOT_NO_ROTATE) == 0)
        return m_toUpright;

    // Qt calls the edge with the larger y the bottom; in PDF space that is the upper one, so this
    // is the annotation's upper left corner.
    const QPointF corner = RectOf(pdf_dict_get(Context(), dict.get(), PDF_NAME(Rect))).bottomLeft();
    // Turns the annotation about that corner against the page's rotation, which m_toUpright then
    // cancels. Qt's chained calls act on a point from last to first.
    return QTransform().translate(corner.x(), corner.y()).rotate(m_rotation).translate(-corner.x(), -corner.y())
           * m_toUpright;
}

QRectF Page::AnnotBounds(Annot annot) const
{
    return AnnotToUpright(annot).mapRect(
        RectOf(pdf_dict_get(Context(), FromHandle(annot.object).get(), PDF_NAME(Rect))));
}

DisplayList Page::Record(std::chrono::milliseconds timeLimit) const
{
    Canvas canvas(GetDocument(), timeLimit);
    canvas.DrawContent(pdf_dict_get(Context(), FromHandle(m_object).get(), PDF_NAME(Contents)),
                       FromHandle(Resources()).get(), m_cropBox, m_toUpright);
    DrawAnnotations(*this, canvas);
    return canvas.Finish();
}

QImage Page::Render(double scale, const QRect& pixels, std::chrono::milliseconds timeLimit) const
{
    fz_cookie cookie{};
    // Recording and drawing each get the full limit, so together they may take twice as long.
    return DrawPage(Record(timeLimit), scale, pixels, timeLimit, cookie);
}

QImage DrawPage(const DisplayList& page, double scale, const QRect& pixels, std::chrono::milliseconds timeLimit,
                fz_cookie& cookie)
{
    const QImage drawn = DrawList(page, scale, pixels, timeLimit, cookie);
    if (drawn.isNull())
        return {};
    // The paper comes last: blend modes must not see it.
    QImage paper(pixels.size(), QImage::Format_RGB32);
    if (paper.isNull())
        throw ErrorOfCode(ErrorCode::NoMemory);
    // A new QImage holds uninitialized pixels.
    paper.fill(Qt::white);
    // The temporary painter ends with this statement, before the image is returned.
    QPainter(&paper).drawImage(0, 0, drawn);
    return paper;
}

} // namespace host
