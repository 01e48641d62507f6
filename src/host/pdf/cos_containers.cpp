// Dictionaries, arrays and streams.
#include "host/core/atoms.h"
#include "host/core/tables.h"
#include "host/pdf/cos_arguments.h"
#include "host/pdf/cos_table.h"
#include "host/pdf/object_store.h"
#include "host/pdf/streams.h"

namespace host {
namespace {

/// The value, for a container of this document.
ObjPtr Storable(const Document& document, CosObj value)
{
    // A handle without a document, such as the empty one for null, can go into a container of any
    // document. Others must match, since a reference means something only where its number was
    // given.
    const Document* owner = Handle(value).document;
    if (owner != nullptr && owner != &document)
        throw Error(ErrorCode::BadParameter, "The object belongs to another document.");
    return FromHandle(value);
}

// Asks TypeOf and not Expect, which sees a stream as a dictionary. A handle that passes is
// therefore indirect, and its value is the object's number.
Handle ExpectStream(CosObj object)
{
    if (TypeOf(object) != CosType::Stream)
        ThrowExpected("a stream");
    return Handle(object);
}

/// Of a string, and of a real beyond 16.16, the handles note the object that it came from, whose text tells its form.
CosObj HandleOfValue(Document& document, pdf_obj* container, pdf_obj* value)
{
    const int holder = pdf_obj_parent_num(Context(), container);
    const CosObj handle = ToHandle(document, value, holder);
    // MuPDF looks through references in these tests, so a reference to a string passes them too.
    // It is ruled out below, because its target does not lie in this container's object.
    const bool spelledInFile = pdf_is_string(Context(), value) || pdf_is_real(Context(), value);
    if (!IsReference(value) && spelledInFile && Handle(handle).kind == Handle::Kind::Held)
        document.GetHandles().NoteHolder(value, holder);
    return handle;
}

/// The arguments for an enumeration procedure, taken beforehand since it may change the container.
std::vector<std::pair<CosObj, CosObj>> EntriesOf(CosObj container)
{
    const Handle handle(container);
    pdf_obj* object = handle.Object();
    if (!IsDirectContainer(object))
        ThrowExpected("a dictionary or an array");
    const bool isDict = pdf_is_dict(Context(), object);
    // Done before anything is read by index, so that keys and values are taken in one and the same
    // order.
    PutInOrder(object);

    std::vector<std::pair<CosObj, CosObj>> entries;
    if (!isDict) {
        entries.reserve(pdf_array_len(Context(), object));
        // An array passes each element as the first argument and leaves the second empty; a
        // dictionary passes key and value.
        ForEachValue(object, [&](pdf_obj* element) {
            entries.emplace_back(HandleOfValue(*handle.document, object, element), CosObj{});
        });
        return entries;
    }

    // The keys' atoms are found together, which is quicker.
    const int count = pdf_dict_len(Context(), object);
    std::vector<std::string_view> keys(count);
    for (int index = 0; index < count; ++index)
        keys[index] = pdf_to_name(Context(), pdf_dict_get_key(Context(), object, index));
    // A key of exactly this length may be the cut form of a longer one. Only then is it worth
    // learning the file's spelling; shorter keys are whole as they stand.
    if (std::ranges::any_of(keys, [](std::string_view key) { return key.size() == kLongestHeldName; })) {
        handle.document->Objects().LearnWrittenForms(pdf_obj_parent_num(Context(), object));
        for (std::string_view& key : keys)
            key = handle.document->GetHandles().Names().Whole(key);
    }
    std::vector<Atom> atoms(count);
    AtomsFromStrings(keys, atoms);
    entries.reserve(count);
    // Position ties the three together: atoms[index] was found from keys[index], which was read
    // from the entry that now gives the value.
    for (int index = 0; index < count; ++index) {
        entries.emplace_back(NameHandle(*handle.document, atoms[index]),
                             HandleOfValue(*handle.document, object, pdf_dict_get_val(Context(), object, index)));
    }
    return entries;
}

bool Enumerate(CosObj container, CosEnumProc proc, void* clientData)
{
    if (proc == nullptr)
        throw ErrorOfCode(ErrorCode::BadParameter);
    // Stops at the first call that answers false, and answers false itself; an empty container
    // gives true without a call. Entries that the procedure removes on the way are still passed,
    // as the list was made before.
    return std::ranges::all_of(EntriesOf(container),
                               [&](const auto& entry) { return proc(entry.first, entry.second, clientData); });
}

CosObj DictGet(CosObj dict, Atom key)
{
    const auto [document, object] = ExpectDict(dict);
    // MuPDF may hold a long name cut short, so the key is brought to the same form before it is
    // looked up. DictRemove and DictKnown do likewise.
    const std::optional<int> index = IndexOfKey(object, HeldName(NameText(key)).c_str());
    return index ? HandleOfValue(document, object, pdf_dict_get_val(Context(), object, *index)) : CosObj{};
}

void DictPut(CosObj dict, Atom key, CosObj value)
{
    const auto [document, object] = ExpectDict(dict);
    // Where MuPDF takes two names for one, the file's spelling goes first.
    document.Objects().LearnWrittenForms(pdf_obj_parent_num(Context(), object));
    // Note gives the form that MuPDF holds, as HeldName does for lookups, but goes through the
    // document's own names, so that the whole spelling can be found again.
    document.Objects().DictPut(object, document.GetHandles().Names().Note(NameText(key)).c_str(),
                               Storable(document, value).get());
}

void DictRemove(CosObj dict, Atom key)
{
    const auto [document, object] = ExpectDict(dict);
    document.Objects().DictRemove(object, HeldName(NameText(key)).c_str());
}

bool DictKnown(CosObj dict, Atom key)
{
    return IndexOfKey(ExpectDict(dict).object, HeldName(NameText(key)).c_str()).has_value();
}

CosObj ArrayGet(CosObj array, std::int32_t index)
{
    const auto [document, object] = ExpectArray(array);
    // MuPDF answers a null pointer for an index outside the array, so no range check comes first.
    return HandleOfValue(document, object, pdf_array_get(Context(), object, index));
}

void ArrayPut(CosObj array, std::int32_t index, CosObj value)
{
    const auto [document, object] = ExpectArray(array);
    // Changes go through the object store and not straight to MuPDF. Storable runs first, so a
    // value from another document throws before the array is touched.
    document.Objects().ArrayPut(object, index, Storable(document, value).get());
}

void ArrayInsert(CosObj array, std::int32_t index, CosObj value)
{
    const auto [document, object] = ExpectArray(array);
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
    return StoredLength(*handle.document, handle.value);
}

CosObj StreamDict(CosObj stream)
{
    const Handle handle = ExpectStream(stream);
    // Hands out the resolved dictionary and not the reference, which TypeOf would call a stream
    // again.
    return ToHandle(*handle.document, handle.Object());
}

StreamRef OpenStreamData(CosObj stream, StreamMode mode)
{
    // Ownership passes to the caller along with the released reference.
    return OpenStream(*ExpectStream(stream).document, FromHandle(stream).get(), mode).release();
}

} // namespace

// Each function fills the slot of its own name, except OpenStreamData, which fills
// Cos::OpenStream.
void BindCosContainers(Tables& tables)
{
    tables.Bind<&Enumerate>(Cos::Enumerate);
    tables.Bind<&DictGet>(Cos::DictGet);
    tables.Bind<&DictPut>(Cos::DictPut);
    tables.Bind<&DictRemove>(Cos::DictRemove);
    tables.Bind<&DictKnown>(Cos::DictKnown);
    tables.Bind<&ArrayGet>(Cos::ArrayGet);
    tables.Bind<&ArrayPut>(Cos::ArrayPut);
    tables.Bind<&ArrayInsert>(Cos::ArrayInsert);
    tables.Bind<&ArrayRemove>(Cos::ArrayRemove);
    tables.Bind<&ArrayLength>(Cos::ArrayLength);
    tables.Bind<&StreamLength>(Cos::StreamLength);
    tables.Bind<&StreamDict>(Cos::StreamDict);
    tables.Bind<&OpenStreamData>(Cos::OpenStream);
}

} // namespace host
