// Making, copying and destroying objects.
#include "host/core/files.h"
#include "host/core/tables.h"
#include "host/pdf/copying.h"
#include "host/pdf/cos_arguments.h"
#include "host/pdf/cos_table.h"
#include "host/pdf/filters/filter_chain.h"
#include "host/pdf/numbers.h"
#include "host/pdf/object_store.h"

namespace host {
namespace {

// The last step of the functions below that take a placement. A direct value gets a handle to
// itself; otherwise it is added to the document as a numbered object, and the handle is that of
// the new reference.
CosObj Place(Document& document, Placement placement, const ObjPtr& value)
{
    if (placement == Placement::Direct)
        return ToHandle(document, value.get());
    return ToHandle(document, document.Objects().Add(value.get()).get());
}

CosObj NewNull()
{
    // Null belongs to no document, so the empty handle will do.
    return {};
}

CosObj NewInteger(CosDoc doc, Placement placement, std::int32_t value)
{
    return Place(Document::Of(doc), placement, Make([&](fz_context* ctx) { return pdf_new_int(ctx, value); }));
}

CosObj NewFixed(CosDoc doc, Placement placement, Fixed value)
{
    Document& document = Document::Of(doc);
    // A float has 24 significant bits and a Fixed 32, so not every value survives. 1310720001
    // stands for 20000 + 1/65536, but floats near 20000 lie 1/512 apart, and the nearest is 20000
    // itself. Where the two texts differ, the exact value is noted with the object, for
    // NumberValue to find.
    const std::string text = DecimalText(value);
    const float nearest = ParseReal(text).value();
    const ObjPtr real = Make([&](fz_context* ctx) { return pdf_new_real(ctx, nearest); });
    if (DecimalText(nearest) != text)
        document.GetHandles().SetForm(real.get(), {.exactValue = value});
    return Place(document, placement, real);
}

CosObj NewBoolean(CosDoc doc, Placement placement, bool value)
{
    // The two booleans are constants of MuPDF that all documents share, so there is nothing to
    // make.
    return Place(Document::Of(doc), placement, Keep(value ? PDF_TRUE : PDF_FALSE));
}

CosObj NewName(CosDoc doc, Placement placement, Atom name)
{
    Document& document = Document::Of(doc);
    // The object gets the name as MuPDF can hold it, while the document's names take note of the
    // whole text.
    const std::string held = document.GetHandles().Names().Note(NameText(name));
    return Place(document, placement, Make([&](fz_context* ctx) { return pdf_new_name(ctx, held.c_str()); }));
}

CosObj NewString(CosDoc doc, Placement placement, std::string_view bytes)
{
    // An empty view may carry a null pointer; this gives MuPDF a valid one to go with the length
    // 0.
    const char* data = bytes.empty() ? "" : bytes.data();
    return Place(Document::Of(doc), placement,
                 Make([&](fz_context* ctx) { return pdf_new_string(ctx, data, bytes.size()); }));
}

// Containers grow quickly enough without the size hint, which may be anything.

CosObj NewArray(CosDoc doc, Placement placement, std::int32_t)
{
    Document& document = Document::Of(doc);
    return Place(document, placement, Make([&](fz_context* ctx) { return pdf_new_array(ctx, document.Pdf(), 0); }));
}

CosObj NewDict(CosDoc doc, Placement placement, std::int32_t)
{
    Document& document = Document::Of(doc);
    return Place(document, placement, Make([&](fz_context* ctx) { return pdf_new_dict(ctx, document.Pdf(), 0); }));
}

CosObj NewStream(CosDoc doc, StreamRef source, SourceData sourceData, CosObj attributes, CosObj encodeParams)
{
    Document& document = Document::Of(doc);
    ObjPtr dict;
    // The stream gets a dictionary of its own in either case: an empty one, or a copy, so that the
    // caller's stays as it was. The attributes may come from another document, and CopyObject then
    // brings along what they refer to.
    if (TypeOf(attributes) == CosType::Null) {
        dict = Make([&](fz_context* ctx) { return pdf_new_dict(ctx, document.Pdf(), 0); });
    } else {
        const auto [owner, entries] = ExpectDict(attributes);
        dict = CopyObject(owner, entries, document, CopyDepth::ShareIndirect);
    }
    // Without a source the stream is empty. With one, all of its data is read into memory before
    // the object is added, so a failed read leaves no half-made stream behind.
    std::string data = source != nullptr ? Unwrap<ReadStream>(source).ReadAll() : std::string();
    if (sourceData == SourceData::Decoded)
        data = EncodeStreamData(std::move(data), dict.get(), Handle(encodeParams).Object());
    // A stream has to be an indirect object, which is why no placement is asked for.
    return ToHandle(document, document.Objects().AddStream(dict.get(), data).get());
}

CosObj Copy(CosObj object, CosDoc targetDoc, CopyDepth depth)
{
    Document& target = Document::Of(targetDoc);
    Document* source = Handle(object).document;
    // Only a value without a document, such as null, gets here, and it is the same in every
    // document.
    if (source == nullptr)
        return {};
    return ToHandle(target, CopyObject(*source, FromHandle(object).get(), target, depth).get());
}

CosObj CopyAs(CosObj object, Placement placement)
{
    if (TypeOf(object) == CosType::Stream)
        ThrowExpected("anything but a stream");
    Document* document = Handle(object).document;
    if (document == nullptr)
        return {};
    // Keeps the object alive while it is copied, since Resolve answers a bare pointer.
    const ObjPtr original = FromHandle(object);
    // Given a reference, CopyObject would make a new indirect object and answer a reference to
    // that, whatever the placement. Resolving first leaves the choice to Place. A reference to
    // object 9 holding 3 thus gives a plain 3 when placed directly.
    pdf_obj* value = document->Objects().Resolve(original.get());
    return Place(*document, placement, CopyObject(*document, value, *document, CopyDepth::ShareIndirect));
}

void Destroy(CosObj object)
{
    // A direct object may sit in any number of containers, and goes with the document.
    if (const Handle handle(object); handle.IsIndirect())
        handle.document->Objects().Destroy(handle.value);
}

} // namespace

// NewNull is bound like the rest, though it needs neither a document nor a placement.
void BindCosCreation(Tables& tables)
{
    tables.Bind<&NewNull>(Cos::NewNull);
    tables.Bind<&NewInteger>(Cos::NewInteger);
    tables.Bind<&NewFixed>(Cos::NewFixed);
    tables.Bind<&NewBoolean>(Cos::NewBoolean);
    tables.Bind<&NewName>(Cos::NewName);
    tables.Bind<&NewString>(Cos::NewString);
    tables.Bind<&NewArray>(Cos::NewArray);
    tables.Bind<&NewDict>(Cos::NewDict);
    tables.Bind<&NewStream>(Cos::NewStream);
    tables.Bind<&Destroy>(Cos::Destroy);
    tables.Bind<&Copy>(Cos::Copy);
    tables.Bind<&CopyAs>(Cos::CopyAs);
}

} // namespace host
