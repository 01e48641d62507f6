/*
 * Implements the functions of the Cos table, with which plug-ins read, make, change and copy the
 * objects of a document. A call comes in with handles, which are checked and resolved to MuPDF
 * objects by the Expect functions or DirectHandle; the result goes back through ToHandle. Small
 * scalars travel inside the handle, while strings and containers are reached through their
 * document. Changes to containers go through the document's object store, and wrong types or
 * foreign objects throw before it is called. BindCos ties each function to its slot.
 */
#include "host/pdf/cos_table.h"

#include "host/core/atoms.h"
#include "host/core/fixed.h"
#include "host/core/tables.h"
#include "host/pdf/copying.h"
#include "host/pdf/filters/filter_chain.h"
#include "host/pdf/handles.h"
#include "host/pdf/numbers.h"
#include "host/pdf/object_store.h"
#include "host/pdf/streams.h"

#include <bit>

namespace host {
namespace {

using Kind = Handle::Kind;

// Judges by the object alone, so a stream shows as the dictionary that it has. Anything that fits
// no test, a null pointer included, is Null.
CosType TypeOfObject(pdf_obj* direct)
{
    fz_context* ctx = Context();
    if (pdf_is_dict(ctx, direct))
        return CosType::Dict;
    if (pdf_is_array(ctx, direct))
        return CosType::Array;
    if (pdf_is_string(ctx, direct))
        return CosType::String;
    if (pdf_is_name(ctx, direct))
        return CosType::Name;
    if (pdf_is_number(ctx, direct))
        return pdf_is_int(ctx, direct) ? CosType::Integer : CosType::Fixed;
    return pdf_is_bool(ctx, direct) ? CosType::Boolean : CosType::Null;
}

CosType TypeOf(CosObj object)
{
    const Handle handle(object);
    switch (handle.kind) {
    // These four kinds tell their type without a look at the document.
    case Kind::Boolean: return CosType::Boolean;
    case Kind::Integer: return CosType::Integer;
    case Kind::Real: return CosType::Fixed;
    case Kind::Name: return CosType::Name;
    case Kind::Indirect:
        // Only an indirect object can be a stream. One that is none, or does not load, falls
        // through and is judged by its value.
        if (const auto entry = handle.document->Objects().Load(handle.value); entry && IsStream(*entry))
            return CosType::Stream;
        [[fallthrough]];
    default: return TypeOfObject(handle.Object());
    }
}

[[noreturn]] void ThrowExpected(const char* what)
{
    throw Error(ErrorCode::WrongType, QString("Expected %1.").arg(what));
}

/// The handle of the value itself, also when the object is indirect.
Handle DirectHandle(CosObj object)
{
    const Handle handle(object);
    // Resolving and making a new handle turns a reference to a small scalar into the kind that
    // carries the value, so callers can test the kind alone.
    return handle.IsIndirect() ? Handle(ToHandle(*handle.document, handle.Object())) : handle;
}

// Answers the handle's 32 bits as they are; what they mean depends on the kind, so the caller
// converts them.
std::uint32_t ScalarValue(CosObj object, Kind kind, const char* what)
{
    const Handle handle = DirectHandle(object);
    if (handle.kind != kind)
        ThrowExpected(what);
    return handle.value;
}

/// A string or a container, with its document.
struct Located {
    Document& document;
    pdf_obj* object;
};

// A stream passes as CosType::Dict here, because TypeOfObject sees only its dictionary. The object
// is borrowed from the document.
Located Expect(CosObj object, CosType type, const char* what)
{
    const Handle handle(object);
    pdf_obj* direct = handle.Object();
    if (TypeOfObject(direct) != type)
        ThrowExpected(what);
    return {*handle.document, direct};
}

Located ExpectString(CosObj object)
{
    return Expect(object, CosType::String, "a string");
}

Located ExpectDict(CosObj object)
{
    return Expect(object, CosType::Dict, "a dictionary");
}

Located ExpectArray(CosObj object)
{
    return Expect(object, CosType::Array, "an array");
}

// Whatever passes is indirect, so StreamLength can take the handle's value for an object number.
Handle ExpectStream(CosObj object)
{
    if (TypeOf(object) != CosType::Stream)
        ThrowExpected("a stream");
    return Handle(object);
}

const char* NameText(Atom name)
{
    const std::string_view text = AtomText(name);
    // MuPDF takes names as C strings, and would end one at the first zero byte. A name with such a
    // byte is refused and not shortened.
    if (name == Atom::None || name == Atom::Invalid || text.find('\0') != std::string_view::npos)
        throw Error(ErrorCode::BadParameter, "That is not a valid name.");
    return text.data();
}

/// The value, for a container of this document.
ObjPtr Storable(const Document& document, CosObj value)
{
    // Null for values that belong to no document, which any container may take. For the rest the
    // document must be the same, as object numbers hold only within it.
    const Document* owner = Handle(value).document;
    if (owner != nullptr && owner != &document)
        throw Error(ErrorCode::BadParameter, "The object belongs to another document.");
    return FromHandle(value);
}

double NumberValue(CosObj number)
{
    const Handle handle = DirectHandle(number);
    // The handle keeps the bits unsigned, and the cast brings the sign back: 0xFFFFFFFF becomes
    // -1.
    if (handle.kind == Kind::Integer)
        return static_cast<std::int32_t>(handle.value);
    // The value is the bit pattern of a float, not a number to convert.
    if (handle.kind == Kind::Real)
        return IntendedValue(std::bit_cast<float>(handle.value));
    // What is left are objects that no scalar handle carries, so the object itself has to show
    // whether it is a number.
    if (!pdf_is_number(Context(), handle.Object()))
        ThrowExpected("a number");
    // Comes before MuPDF's own value, which may have lost digits; NewFixed notes the exact one for
    // that case.
    if (const std::optional<Fixed> exact = handle.document->GetHandles().FormOf(handle.Object()).exactValue)
        return FixedToFloat(*exact);
    return static_cast<double>(pdf_to_int64(Context(), handle.Object()));
}

std::int32_t IntegerValue(CosObj number)
{
    using Limits = std::numeric_limits<std::int32_t>;
    // Converting a double that is out of range would be undefined, hence the clamp first:
    // 3000000000 gives 2147483647. Within the range the fraction is dropped towards zero, so -2.7
    // gives -2.
    return static_cast<std::int32_t>(std::clamp<double>(NumberValue(number), Limits::min(), Limits::max()));
}

Fixed FixedValue(CosObj number)
{
    return FloatToFixed(NumberValue(number));
}

bool BooleanValue(CosObj boolean)
{
    return ScalarValue(boolean, Kind::Boolean, "a boolean") != 0;
}

Atom NameValue(CosObj name)
{
    return Atom{ScalarValue(name, Kind::Name, "a name")};
}

std::string_view StringValue(CosObj string)
{
    // A view of the object's own bytes, not a copy, so it holds no longer than the string does.
    return BytesOf(ExpectString(string).object);
}

void SetHexForm(CosObj string, bool hex)
{
    const auto [document, object] = ExpectString(string);
    // The form is kept beside the object in the document's handles. The bytes, and so StringValue
    // and Equal, are the same either way.
    document.GetHandles().SetForm(object, {.hex = hex});
}

bool HasHexForm(CosObj string)
{
    const auto [document, object] = ExpectString(string);
    return document.GetHandles().FormOf(object).hex;
}

bool Equal(CosObj first, CosObj second)
{
    const Handle a(first);
    const Handle b(second);
    // Indirect objects are equal only if they are one and the same. Object 5 holding 1 equals
    // neither object 6 holding 1 nor a direct 1.
    if (a.IsIndirect() || b.IsIndirect())
        return a.IsIndirect() && b.IsIndirect() && a.document == b.document && a.value == b.value;
    const CosType type = TypeOf(first);
    // Also keeps the integer 1 apart from the real 1.0, though both would give the same
    // NumberValue.
    if (type != TypeOf(second))
        return false;
    switch (type) {
    case CosType::Integer:
    case CosType::Fixed: return NumberValue(first) == NumberValue(second);
    case CosType::String: return StringValue(first) == StringValue(second);
    case CosType::Dict:
    // Containers are compared by identity, not by contents: two empty arrays made apart are not
    // equal. Streams never get this far, as they are indirect.
    case CosType::Array: return a.Object() == b.Object();
    // Here the handle's own value decides, such as the atom of a name.
    default: return a.value == b.value;
    }
}

bool IsIndirect(CosObj object)
{
    return Handle(object).IsIndirect();
}

CosDoc DocOf(CosObj object)
{
    const Document* document = Handle(object).document;
    // Values that carry no document, such as null, answer None.
    return document != nullptr ? document->CosRef() : CosDoc::None;
}

std::int32_t ObjectNumber(CosObj object)
{
    const Handle handle(object);
    // No object in a PDF file can have the number 0, so it is free to mean a direct one.
    return handle.IsIndirect() ? static_cast<std::int32_t>(handle.value) : 0;
}

std::int32_t Generation(CosObj object)
{
    return Handle(object).generation;
}

CosObj ObjectByNumber(CosDoc doc, std::int32_t number)
{
    Document& document = Document::Of(doc);
    // Loaded first, so that a number without an object gives null and not a dangling reference.
    // The entry also supplies the generation that the new reference needs.
    const std::optional<pdf_xref_entry> entry = document.Objects().Load(number);
    return entry ? ToHandle(document, NewReference(document.Pdf(), number, GenerationOf(*entry)).get()) : CosObj{};
}

CosObj Root(CosDoc doc)
{
    Document& document = Document::Of(doc);
    // The value is taken from the trailer unresolved, so a catalog that is referred to there keeps
    // its indirect handle.
    return ToHandle(document, pdf_dict_get(Context(), pdf_trailer(Context(), document.Pdf()), PDF_NAME(Root)));
}

/// The arguments for an enumeration procedure, taken beforehand since it may change the container.
std::vector<std::pair<CosObj, CosObj>> EntriesOf(CosObj container)
{
    const Handle handle(container);
    pdf_obj* object = handle.Object();
    if (!IsDirectContainer(object))
        ThrowExpected("a dictionary or an array");
    const bool isDict = pdf_is_dict(Context(), object);
    // Comes before the walk, because keys are fetched by index while the values are visited.
    PutInOrder(object);

    std::vector<std::pair<CosObj, CosObj>> entries;
    entries.reserve(isDict ? pdf_dict_len(Context(), object) : pdf_array_len(Context(), object));
    ForEachValue(object, [&](pdf_obj* value) {
        // The count of entries so far is the index of the current one: 0 for the first value, 1
        // for the second. This holds only as long as each visit adds exactly one entry and the
        // visits follow the index.
        pdf_obj* first = isDict ? pdf_dict_get_key(Context(), object, static_cast<int>(entries.size())) : value;
        // For an array the element goes first and the second place stays empty.
        entries.emplace_back(ToHandle(*handle.document, first), isDict ? ToHandle(*handle.document, value) : CosObj{});
    });
    return entries;
}

bool Enumerate(CosObj container, CosEnumProc proc, void* clientData)
{
    if (proc == nullptr)
        throw ErrorOfCode(ErrorCode::BadParameter);
    // The first false from the procedure ends the walk and becomes the result; with no entries the
    // result is true. The procedure may change the container, since the list is finished before
    // the first call.
    return std::ranges::all_of(EntriesOf(container),
                               [&](const auto& entry) { return proc(entry.first, entry.second, clientData); });
}

// Decides between a handle to the value itself and one to a new numbered object that holds it. In
// the second case the handle is indirect.
CosObj Place(Document& document, Placement placement, const ObjPtr& value)
{
    if (placement == Placement::Direct)
        return ToHandle(document, value.get());
    return ToHandle(document, document.Objects().Add(value.get()).get());
}

CosObj NewNull()
{
    // The empty handle is null in every document, so none has to be named.
    return {};
}

CosObj NewInteger(CosDoc doc, Placement placement, std::int32_t value)
{
    return Place(Document::Of(doc), placement, Make([&](fz_context* ctx) { return pdf_new_int(ctx, value); }));
}

CosObj NewFixed(CosDoc doc, Placement placement, Fixed value)
{
    Document& document = Document::Of(doc);
    const std::string text = DecimalText(value);
    // The nearest float may not be the value asked for, as it has 24 significant bits against the
    // 32 of a Fixed. 98304, which is 1.5, is exact and needs no note; a value with a large whole
    // part and a fine fraction is not.
    const float nearest = ParseReal(text).value();
    const ObjPtr real = Make([&](fz_context* ctx) { return pdf_new_real(ctx, nearest); });
    // Compares the texts, since that is where a lost digit would show. The note hangs on this very
    // object, so it is made before Place hands the object on.
    if (DecimalText(nearest) != text)
        document.GetHandles().SetForm(real.get(), {.exactValue = value});
    return Place(document, placement, real);
}

CosObj NewBoolean(CosDoc doc, Placement placement, bool value)
{
    // MuPDF has one constant for each boolean, shared and not made anew.
    return Place(Document::Of(doc), placement, Keep(value ? PDF_TRUE : PDF_FALSE));
}

CosObj NewName(CosDoc doc, Placement placement, Atom name)
{
    const char* text = NameText(name);
    return Place(Document::Of(doc), placement, Make([&](fz_context* ctx) { return pdf_new_name(ctx, text); }));
}

CosObj NewString(CosDoc doc, Placement placement, std::string_view bytes)
{
    // The data pointer of an empty view may be null, and is replaced by a valid one.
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
    // Leaving out the attributes gives an empty dictionary. Otherwise the entries are copied, so
    // the stream never shares the caller's dictionary, and attributes from another document bring
    // their indirect objects with them.
    if (TypeOf(attributes) == CosType::Null) {
        dict = Make([&](fz_context* ctx) { return pdf_new_dict(ctx, document.Pdf(), 0); });
    } else {
        const auto [owner, entries] = ExpectDict(attributes);
        dict = CopyObject(owner, entries, document, CopyDepth::ShareIndirect);
    }
    std::string data = source != nullptr ? Unwrap<ReadStream>(source).ReadAll() : std::string();
    // Decoded data is encoded to suit the new dictionary and the given parameters. Data in the
    // other state is taken to be encoded already, and is stored unchanged.
    if (sourceData == SourceData::Decoded)
        data = EncodeStreamData(std::move(data), dict.get(), Handle(encodeParams).Object());
    return ToHandle(document, document.Objects().AddStream(dict.get(), data).get());
}

void Destroy(CosObj object)
{
    // A direct object may sit in any number of containers, and goes with the document.
    if (const Handle handle(object); handle.IsIndirect())
        handle.document->Objects().Destroy(handle.value);
}

CosObj DictGet(CosObj dict, Atom key)
{
    const auto [document, object] = ExpectDict(dict);
    const std::optional<int> index = IndexOfKey(object, NameText(key));
    // A missing key gives null and no error; DictKnown tells whether the key is there.
    return index ? ToHandle(document, pdf_dict_get_val(Context(), object, *index)) : CosObj{};
}

void DictPut(CosObj dict, Atom key, CosObj value)
{
    const auto [document, object] = ExpectDict(dict);
    // The key and the value are checked while the arguments are made, so a bad one throws with the
    // dictionary unchanged.
    document.Objects().DictPut(object, NameText(key), Storable(document, value).get());
}

void DictRemove(CosObj dict, Atom key)
{
    const auto [document, object] = ExpectDict(dict);
    document.Objects().DictRemove(object, NameText(key));
}

bool DictKnown(CosObj dict, Atom key)
{
    // Looks only for the key, so it makes no difference what the value is or whether its reference
    // leads anywhere.
    return IndexOfKey(ExpectDict(dict).object, NameText(key)).has_value();
}

CosObj ArrayGet(CosObj array, std::int32_t index)
{
    const auto [document, object] = ExpectArray(array);
    // An index outside the array is left to MuPDF, which answers a null pointer for it.
    return ToHandle(document, pdf_array_get(Context(), object, index));
}

void ArrayPut(CosObj array, std::int32_t index, CosObj value)
{
    const auto [document, object] = ExpectArray(array);
    document.Objects().ArrayPut(object, index, Storable(document, value).get());
}

void ArrayInsert(CosObj array, std::int32_t index, CosObj value)
{
    const auto [document, object] = ExpectArray(array);
    // Unlike ArrayPut, which names an existing place, this goes to the store's insertion. Both
    // pass the index on as it came.
    document.Objects().ArrayInsert(object, index, Storable(document, value).get());
}

void ArrayRemove(CosObj array, std::int32_t index)
{
    const auto [document, object] = ExpectArray(array);
    document.Objects().ArrayRemove(object, index);
}

std::int32_t ArrayLength(CosObj array)
{
    return pdf_array_len(Context(), ExpectArray(array).object);
}

std::int64_t StreamLength(CosObj stream)
{
    const Handle handle = ExpectStream(stream);
    // The number is enough to find the stream, as ExpectStream lets nothing direct through.
    return StoredLength(*handle.document, handle.value);
}

CosObj StreamDict(CosObj stream)
{
    const Handle handle = ExpectStream(stream);
    // The handle is made from the resolved dictionary, so it no longer stands for the stream as a
    // whole.
    return ToHandle(*handle.document, handle.Object());
}

StreamRef OpenStreamData(CosObj stream, StreamMode mode)
{
    // The caller owns the stream that is released here. The temporary from FromHandle lives until
    // the call has returned.
    return OpenStream(*ExpectStream(stream).document, FromHandle(stream).get(), mode).release();
}

CosObj Copy(CosObj object, CosDoc targetDoc, CopyDepth depth)
{
    Document& target = Document::Of(targetDoc);
    Document* source = Handle(object).document;
    // Values without a document need no copy and come back as null.
    if (source == nullptr)
        return {};
    // A reference gives a reference to a new indirect object in the target, and a direct value
    // gives a direct copy.
    return ToHandle(target, CopyObject(*source, FromHandle(object).get(), target, depth).get());
}

CosObj CopyAs(CosObj object, Placement placement)
{
    // A direct object cannot carry stream data, and the copy below would take the dictionary
    // alone.
    if (TypeOf(object) == CosType::Stream)
        ThrowExpected("anything but a stream");
    Document* document = Handle(object).document;
    if (document == nullptr)
        return {};
    const ObjPtr original = FromHandle(object);
    // The value is copied and not the reference, since CopyObject would answer a reference with
    // another one and Placement::Direct would have no effect. The original is held above for as
    // long as this borrowed pointer is in use.
    pdf_obj* value = document->Objects().Resolve(original.get());
    return Place(*document, placement, CopyObject(*document, value, *document, CopyDepth::ShareIndirect));
}

} // namespace

// A function added above can be called by plug-ins only once it is bound here. The names agree
// with the slots, save that OpenStreamData serves Cos::OpenStream.
void BindCos(Tables& tables)
{
    tables.Bind<Equal>(Cos::Equal);
    tables.Bind<TypeOf>(Cos::TypeOf);
    tables.Bind<IsIndirect>(Cos::IsIndirect);
    tables.Bind<Enumerate>(Cos::Enumerate);
    tables.Bind<DocOf>(Cos::DocOf);
    tables.Bind<NewNull>(Cos::NewNull);
    tables.Bind<NewInteger>(Cos::NewInteger);
    tables.Bind<NewFixed>(Cos::NewFixed);
    tables.Bind<NewBoolean>(Cos::NewBoolean);
    tables.Bind<NewName>(Cos::NewName);
    tables.Bind<NewString>(Cos::NewString);
    tables.Bind<NewArray>(Cos::NewArray);
    tables.Bind<NewDict>(Cos::NewDict);
    tables.Bind<NewStream>(Cos::NewStream);
    tables.Bind<Destroy>(Cos::Destroy);
    tables.Bind<IntegerValue>(Cos::IntegerValue);
    tables.Bind<FixedValue>(Cos::FixedValue);
    tables.Bind<BooleanValue>(Cos::BooleanValue);
    tables.Bind<NameValue>(Cos::NameValue);
    tables.Bind<StringValue>(Cos::StringValue);
    tables.Bind<DictGet>(Cos::DictGet);
    tables.Bind<DictPut>(Cos::DictPut);
    tables.Bind<DictRemove>(Cos::DictRemove);
    tables.Bind<DictKnown>(Cos::DictKnown);
    tables.Bind<ArrayGet>(Cos::ArrayGet);
    tables.Bind<ArrayPut>(Cos::ArrayPut);
    tables.Bind<ArrayInsert>(Cos::ArrayInsert);
    tables.Bind<ArrayRemove>(Cos::ArrayRemove);
    tables.Bind<ArrayLength>(Cos::ArrayLength);
    tables.Bind<StreamLength>(Cos::StreamLength);
    tables.Bind<StreamDict>(Cos::StreamDict);
    tables.Bind<OpenStreamData>(Cos::OpenStream);
    tables.Bind<Root>(Cos::Root);
    tables.Bind<ObjectNumber>(Cos::ObjectNumber);
    tables.Bind<Generation>(Cos::Generation);
    tables.Bind<ObjectByNumber>(Cos::ObjectByNumber);
    tables.Bind<SetHexForm>(Cos::SetHexForm);
    tables.Bind<HasHexForm>(Cos::HasHexForm);
    tables.Bind<Copy>(Cos::Copy);
    tables.Bind<CopyAs>(Cos::CopyAs);
}

} // namespace host
