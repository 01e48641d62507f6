/*
 * Carries out the plug-ins' operations on documents, pages and forms, which BindPDModel puts in
 * the PDModel table. A reference that comes in is first turned into its Document or Page, and
 * objects go out as handles. Documents from CreateDoc and pages from AcquirePage or CreatePage
 * live on the heap until CloseDoc or ReleasePage deletes them. CreatePage edits the page tree
 * through the document's ObjectStore, and DrawForm records a form on a Canvas before painting it.
 */
#include "host/pdf/model_table.h"

#include "host/core/files.h"
#include "host/core/tables.h"
#include "host/pdf/annotations.h"
#include "host/pdf/boxes.h"
#include "host/pdf/canvas.h"
#include "host/pdf/file_specs.h"
#include "host/pdf/handles.h"
#include "host/pdf/list_drawing.h"
#include "host/pdf/object_store.h"
#include "host/pdf/page.h"
#include "host/pdf/page_tree.h"

#include <QPainter>

namespace host {
namespace {

DocRef CreateDoc()
{
    return Document::CreateTemporary().release()->Ref();
}

void CloseDoc(DocRef doc)
{
    Document& document = Document::Of(doc);
    if (!document.IsTemporary())
        throw Error(ErrorCode::BadParameter, "Only the viewer closes a document that it shows.");
    delete &document;
}

DocFlags FlagsOfDoc(DocRef doc)
{
    return Document::Of(doc).Flags();
}

void ClearDocFlags(DocRef doc, DocFlags flags)
{
    Document::Of(doc).ClearFlags(flags);
}

CosDoc CosDocOf(DocRef doc)
{
    return Document::Of(doc).CosRef();
}

DocRef DocOfCosDoc(CosDoc doc)
{
    return Document::Of(doc).Ref();
}

FileRef FileOfDoc(DocRef doc)
{
    return Document::Of(doc).GetFile();
}

PageRef AcquirePage(DocRef doc, std::int32_t index)
{
    Document& document = Document::Of(doc);
    // An index out of range gives null, which ReleasePage accepts, as deleting null does nothing.
    return index >= 0 && index < PageCount(document) ? new Page(document, index) : nullptr;
}

/// The node whose /Kids take a page after this one, and the place in them.
std::pair<ObjPtr, int> PlaceAfter(Document& document, int index)
{
    // Needs no existing page, so it also serves a document without any.
    if (index < 0)
        return {Keep(PageTreeRoot(document)), 0};
    fz_context* const ctx = Context();
    const ObjPtr page = FromHandle(Page(document, index).Object());
    pdf_obj* const parent = pdf_dict_get(ctx, page.get(), PDF_NAME(Parent));
    // The third entry of /Kids is found at 2 and gives place 3. The parent is borrowed, so it gets
    // a reference of its own for the caller.
    return {Keep(parent), pdf_array_find(ctx, pdf_dict_get(ctx, parent, PDF_NAME(Kids)), page.get()) + 1};
}

PageRef CreatePage(DocRef doc, std::int32_t afterIndex, const FixedRect& mediaBox)
{
    Document& document = Document::Of(doc);
    ObjectStore& objects = document.Objects();
    const std::pair<ObjPtr, int> place = PlaceAfter(document, afterIndex);
    pdf_obj* const parent = place.first.get();
    const ObjPtr box = NewRectArray(document.Pdf(), ToQt(mediaBox));

    const ObjPtr dict = Make([&](fz_context* ctx) { return pdf_new_dict(ctx, document.Pdf(), 4); });
    // Filled before Add makes it an object of the document. Its own MediaBox and Resources take
    // precedence over inherited ones.
    Call([&](fz_context* ctx) {
        pdf_dict_put(ctx, dict.get(), PDF_NAME(Type), PDF_NAME(Page));
        pdf_dict_put(ctx, dict.get(), PDF_NAME(Parent), parent);
        pdf_dict_put(ctx, dict.get(), PDF_NAME(MediaBox), box.get());
        pdf_dict_put_dict(ctx, dict.get(), PDF_NAME(Resources), 0);
    });
    objects.ArrayInsert(pdf_dict_get(Context(), parent, PDF_NAME(Kids)), place.second, objects.Add(dict.get()).get());
    // /Count covers all pages below a node, so each node of the lineage gains one: counts of 3 and
    // 10 become 4 and 11.
    for (pdf_obj* const node : Lineage(parent)) {
        const std::int64_t count = pdf_dict_get_int(Context(), node, PDF_NAME(Count));
        objects.DictPut(node, "Count", Make([&](fz_context* ctx) { return pdf_new_int(ctx, count + 1); }).get());
    }
    // An afterIndex of -5 gives page 0, and 4 gives page 5, in step with PlaceAfter.
    return new Page(document, std::max(afterIndex, -1) + 1);
}

void ReleasePage(PageRef page)
{
    delete static_cast<Page*>(page);
}

void NotifyContentsChanged(PageRef page)
{
    Unwrap<Page>(page).GetDocument().Redraw();
}

CosObj PageObjectAt(DocRef doc, std::int32_t index)
{
    Document& document = Document::Of(doc);
    pdf_obj* const page = PageAt(document, index);
    return page != nullptr ? ToHandle(document, page) : CosObj{};
}

std::int32_t IndexOfPage(CosObj page)
{
    fz_context* const ctx = Context();
    const ObjPtr wanted = FromHandle(page);
    // The null handle ends here with -1, before Document::Of would throw for it.
    if (!pdf_is_dict(ctx, wanted.get()))
        return -1;

    // References are told apart by their numbers, direct dictionaries by their addresses.
    const int number = pdf_to_num(ctx, wanted.get());
    int index = -1;
    bool found = false;
    ForEachPage(Document::Of(page), [&](pdf_obj* each) {
        ++index;
        found = number != 0 ? pdf_to_num(ctx, each) == number : each == wanted.get();
        // Returning false ends the walk, which leaves index at the page found.
        return !found;
    });
    return found ? index : -1;
}

std::int32_t PageRotation(PageRef page)
{
    return Unwrap<Page>(page).Rotation();
}

FixedRect PageCropBox(PageRef page)
{
    return ToFixed(Unwrap<Page>(page).CropBox());
}

CosObj PageCosObj(PageRef page)
{
    return Unwrap<Page>(page).Object();
}

CosObj PageResources(PageRef page)
{
    return Unwrap<Page>(page).Resources();
}

bool IsBlank(const QImage& image)
{
    // Zero in every byte means fully transparent, like the ground that DrawList starts from. An
    // image without bytes counts as blank too.
    return std::ranges::all_of(std::span(image.constBits(), image.sizeInBytes()), [](uchar byte) { return byte == 0; });
}

void DrawForm(CosObj formHandle, QPainter& painter, const FixedMatrix& matrix)
{
    fz_context* const ctx = Context();
    const ObjPtr form = FromHandle(formHandle);
    if (!Call([&](fz_context*) { return pdf_is_stream(ctx, form.get()); }))
        throw Error(ErrorCode::WrongType, "Only a stream can be drawn as a form.");

    const QRectF box = RectOf(pdf_dict_get(ctx, form.get(), PDF_NAME(BBox)));
    // Qt applies the left factor first: the form's own matrix, then the caller's, then the
    // painter's, which ends in device pixels.
    const QTransform toPixels =
        FormMatrixOf(pdf_dict_get(ctx, form.get(), PDF_NAME(Matrix))) * ToQt(matrix) * painter.combinedTransform();
    const QRectF device(0, 0, painter.device()->width(), painter.device()->height());
    // Rounds outwards to keep pixels covered in part: 10.2 to 20.7 becomes 10 to 21. The cut to
    // the device bounds the picture's size.
    const QRect pixels = (toPixels.mapRect(box) & device).toAlignedRect();
    if (pixels.isEmpty())
        return;

    Canvas canvas(Document::Of(formHandle));
    canvas.DrawContent(form.get(), pdf_dict_get(ctx, form.get(), PDF_NAME(Resources)), box, toPixels);
    fz_cookie cookie{};
    const QImage picture = DrawList(canvas.Finish(), 1, pixels, kDrawingTimeLimit, cookie);
    // An error is passed over when something was drawn nevertheless, and a form that is empty
    // without an error is no failure.
    if (canvas.LastError() && IsBlank(picture))
        throw Error(ErrorCode::DamagedStream, "Nothing could be drawn: " + canvas.LastError()->Message());

    painter.save();
    // Cancels the painter's transform, which toPixels already contains. Under a scale of 2 the
    // picture would otherwise be enlarged twice.
    painter.setWorldTransform(painter.combinedTransform().inverted(), true);
    painter.drawImage(pixels.topLeft(), picture);
    painter.restore();
}

} // namespace

void BindPDModel(Tables& tables)
{
    // The functions above have internal linkage, so plug-ins reach them through these bindings.
    tables.Bind<&CreateDoc>(PDModel::CreateDoc);
    tables.Bind<&CloseDoc>(PDModel::CloseDoc);
    tables.Bind<&FlagsOfDoc>(PDModel::FlagsOfDoc);
    tables.Bind<&ClearDocFlags>(PDModel::ClearDocFlags);
    tables.Bind<&CosDocOf>(PDModel::CosDocOf);
    tables.Bind<&DocOfCosDoc>(PDModel::DocOfCosDoc);
    tables.Bind<&FileOfDoc>(PDModel::FileOfDoc);

    tables.Bind<&AcquirePage>(PDModel::AcquirePage);
    tables.Bind<&CreatePage>(PDModel::CreatePage);
    tables.Bind<&ReleasePage>(PDModel::ReleasePage);
    tables.Bind<&NotifyContentsChanged>(PDModel::NotifyContentsChanged);
    tables.Bind<&PageCosObj>(PDModel::PageCosObj);
    tables.Bind<&PageObjectAt>(PDModel::PageObjectAt);
    tables.Bind<&IndexOfPage>(PDModel::IndexOfPage);
    tables.Bind<&PageRotation>(PDModel::PageRotation);
    tables.Bind<&PageCropBox>(PDModel::PageCropBox);
    tables.Bind<&PageResources>(PDModel::PageResources);
    tables.Bind<&DrawForm>(PDModel::DrawForm);

    BindAnnotations(tables);
    BindFileSpecs(tables);
}

} // namespace host
