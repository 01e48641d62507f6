/*
 * Implements the annotation calls of the PDModel table on the page's /Annots array. An annotation
 * is no more than the handle of its dictionary, so nothing is cached and each call reads the
 * document anew. New dictionaries are filled through MuPDF directly, while changes to objects that
 * the document already has go through its ObjectStore.
 */
#include "host/pdf/annotations.h"

#include "host/core/atoms.h"
#include "host/core/fixed.h"
#include "host/core/tables.h"
#include "host/pdf/appearance.h"
#include "host/pdf/boxes.h"
#include "host/pdf/handles.h"
#include "host/pdf/object_store.h"
#include "host/pdf/page.h"

namespace host {
namespace {

ObjPtr EntryOf(CosObj dict, pdf_obj* key)
{
    return Keep(pdf_dict_get(Context(), FromHandle(dict).get(), key));
}

void Put(CosObj dict, const char* key, const ObjPtr& value)
{
    Document::Of(dict).Objects().DictPut(FromHandle(dict).get(), key, value.get());
}

ObjPtr AnnotsOf(PageRef page)
{
    return EntryOf(Unwrap<Page>(page).Object(), PDF_NAME(Annots));
}

// MuPDF gives 0 as the length of what is no array, so a page without /Annots has none.
std::int32_t AnnotCount(PageRef page)
{
    return pdf_array_len(Context(), AnnotsOf(page).get());
}

Annot AnnotAt(PageRef page, std::int32_t index)
{
    return {ToHandle(Unwrap<Page>(page).GetDocument(), pdf_array_get(Context(), AnnotsOf(page).get(), index))};
}

// The dictionary is completed first, then made an object of the document, and only then listed in
// /Annots, so the page never refers to a half-filled annotation.
Annot AddAnnot(PageRef pageRef, Atom subtype, const FixedRect& rect)
{
    const Page& page = Unwrap<Page>(pageRef);
    Document& document = page.GetDocument();
    const ObjPtr pageObject = FromHandle(page.Object());
    const ObjPtr rectArray = NewRectArray(document.Pdf(), ToQt(rect));
    const char* const subtypeName = AtomText(subtype).data();

    const ObjPtr dict = Make([&](fz_context* ctx) { return pdf_new_dict(ctx, document.Pdf(), 4); });
    Call([&](fz_context* ctx) {
        pdf_dict_put(ctx, dict.get(), PDF_NAME(Type), PDF_NAME(Annot));
        pdf_dict_put_name(ctx, dict.get(), PDF_NAME(Subtype), subtypeName);
        pdf_dict_put(ctx, dict.get(), PDF_NAME(Rect), rectArray.get());
        // /P is meant to be a reference. A direct page object would be written out whole inside
        // the annotation.
        if (pdf_is_indirect(ctx, pageObject.get()))
            pdf_dict_put(ctx, dict.get(), PDF_NAME(P), pageObject.get());
    });
    const ObjPtr annot = document.Objects().Add(dict.get());

    // Also replaces an /Annots that is something other than an array. The entry is looked up again
    // below, to get the new array.
    if (!pdf_is_array(Context(), AnnotsOf(pageRef).get()))
        Put(page.Object(), "Annots", Make([&](fz_context* ctx) { return pdf_new_array(ctx, document.Pdf(), 1); }));
    // Inserting at the count appends, which puts the new annotation on top of the others.
    document.Objects().ArrayInsert(AnnotsOf(pageRef).get(), AnnotCount(pageRef), annot.get());
    return {ToHandle(document, annot.get())};
}

// Valid means that /Rect is an array. An Error on the way to the object counts as a no, while
// other exceptions pass through.
bool AnnotIsValid(Annot annot)
{
    try {
        return pdf_is_array(Context(), EntryOf(annot.object, PDF_NAME(Rect)).get());
    } catch (const Error&) {
        return false;
    }
}

FixedRect AnnotRect(Annot annot)
{
    if (!AnnotIsValid(annot))
        throw Error(ErrorCode::WrongType, "The annotation has no /Rect.");
    return ToFixed(RectOf(EntryOf(annot.object, PDF_NAME(Rect)).get()));
}

// The color must be stored before the appearance is made, because that takes its fill from /C. The
// appearance also takes in /Rect, /Contents, /Rotate and /CL as they are at this moment, so these
// have to be set earlier. An annotation that has an /AP keeps it.
void SetAnnotColor(Annot annot, const RgbColor& color)
{
    Document& document = Document::Of(annot.object);
    const ObjPtr components = Make([&](fz_context* ctx) { return pdf_new_array(ctx, document.Pdf(), 3); });
    for (const Fixed component : {color.red, color.green, color.blue})
        Call([&](fz_context* ctx) { pdf_array_push_real(ctx, components.get(), FixedToFloat(component)); });
    Put(annot.object, "C", components);

    if (!EntryOf(annot.object, PDF_NAME(AP)))
        AddAppearance(document, FromHandle(annot.object).get());
}

CosObj CosObjOfAnnot(Annot annot)
{
    return annot.object;
}

Annot AnnotFromCosObj(CosObj object)
{
    return {object};
}

// Without /F this is 0, no flags.
AnnotFlags FlagsOfAnnot(Annot annot)
{
    return pdf_to_int(Context(), EntryOf(annot.object, PDF_NAME(F)).get());
}

void SetAnnotFlags(Annot annot, AnnotFlags flags)
{
    Put(annot.object, "F", Make([&](fz_context* ctx) { return pdf_new_int(ctx, flags); }));
}

} // namespace

void BindAnnotations(Tables& tables)
{
    tables.Bind<&AnnotCount>(PDModel::AnnotCount);
    tables.Bind<&AnnotAt>(PDModel::AnnotAt);
    tables.Bind<&AddAnnot>(PDModel::AddAnnot);
    tables.Bind<&AnnotIsValid>(PDModel::AnnotIsValid);
    tables.Bind<&AnnotRect>(PDModel::AnnotRect);
    tables.Bind<&SetAnnotColor>(PDModel::SetAnnotColor);
    tables.Bind<&CosObjOfAnnot>(PDModel::CosObjOfAnnot);
    tables.Bind<&AnnotFromCosObj>(PDModel::AnnotFromCosObj);
    tables.Bind<&FlagsOfAnnot>(PDModel::FlagsOfAnnot);
    tables.Bind<&SetAnnotFlags>(PDModel::SetAnnotFlags);
}

} // namespace host
