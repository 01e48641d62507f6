// What an object is, and the values of scalars.
#include "host/core/files.h"
#include "host/core/fixed.h"
#include "host/core/tables.h"
#include "host/pdf/cos_arguments.h"
#include "host/pdf/cos_table.h"
#include "host/pdf/numbers.h"
#include "host/pdf/object_store.h"

#include <bit>

namespace host {
namespace {

using Kind = Handle::Kind;

/// The handle of the value itself, also when the object is indirect.
Handle DirectHandle(CosObj object)
{
    // For an indirect handle, `value` is the object number, so ToHandle is told which object the
    // resolved value came from.
    const Handle handle(object);
    return handle.IsIndirect() ? Handle(ToHandle(*handle.document, handle.Object(), static_cast<int>(handle.value)))
                               : handle;
}

// Reads the payload that the handle itself carries, after following a reference. Another kind
// throws rather than giving a default, with `what` naming the type that was wanted.
std::uint32_t ScalarValue(CosObj object, Kind kind, const char* what)
{
    const Handle handle = DirectHandle(object);
    if (handle.kind != kind)
        ThrowExpected(what);
    return handle.value;
}

// Looks first at an integer or a real packed into the handle, then at the exact Fixed noted for
// the object, and last at what MuPDF parsed. The order matters: an exact value has to win over the
// float that MuPDF would give.
double NumberValue(CosObj number)
{
    const Handle handle = DirectHandle(number);
    // The payload is unsigned, and the cast restores the sign: 0xFFFFFFFF comes back as -1, not as
    // 4294967295.
    if (handle.kind == Kind::Integer)
        return static_cast<std::int32_t>(handle.value);
    // The payload is the bit pattern of a float, so it is reinterpreted, not converted: 0x3F800000
    // stands for 1.0.
    if (handle.kind == Kind::Real)
        return IntendedValue(std::bit_cast<float>(handle.value));
    if (!pdf_is_number(Context(), handle.Object()))
        ThrowExpected("a number");
    if (const std::optional<Fixed> exact = handle.document->GetHandles().FormOf(handle.Object()).exactValue)
        return FixedToFloat(*exact);
    if (pdf_is_real(Context(), handle.Object()))
        return IntendedValue(pdf_to_real(Context(), handle.Object()));
    return static_cast<double>(pdf_to_int64(Context(), handle.Object()));
}

std::int32_t IntegerValue(CosObj number)
{
    using Limits = std::numeric_limits<std::int32_t>;
    // Clamped while still a double, since converting one that is out of range is undefined:
    // 3000000000 gives 2147483647. Within the range the cast drops the fraction, so -2.7 gives -2.
    return static_cast<std::int32_t>(std::clamp<double>(NumberValue(number), Limits::min(), Limits::max()));
}

Fixed FixedValue(CosObj number)
{
    return FloatToFixed(NumberValue(number));
}

/// The number of the indirect object whose text spells the value: the object itself, or the one that it was handed
/// out from.
int HolderOfValue(const Handle& handle, pdf_obj* value)
{
    return handle.IsIndirect() ? static_cast<int>(handle.value) : handle.document->GetHandles().HolderOf(value);
}

// Gives text only for a number that the numeric getters cannot carry: an integer beyond 32 bits,
// or a real that neither fits Fixed nor has an exact value noted. Null means that no text is
// needed. For 5000000000 the digits are returned, where IntegerValue would stop at 2147483647.
char* NumberSpelling(CosObj number)
{
    // Kept beside the resolved handle, because only this one tells HolderOfValue that the number
    // was reached through a reference.
    const Handle handle(number);
    const Handle direct = DirectHandle(number);
    if (direct.kind == Kind::Integer || direct.kind == Kind::Real)
        return nullptr; // Only what fits is carried in the handle.
    pdf_obj* const object = direct.Object();
    if (!pdf_is_number(Context(), object))
        ThrowExpected("a number");
    if (pdf_is_int(Context(), object)) {
        const std::int64_t value = pdf_to_int64(Context(), object);
        return std::in_range<std::int32_t>(value) ? nullptr : AllocateText(std::to_string(value));
    }
    const float value = pdf_to_real(Context(), object);
    Handles& handles = direct.document->GetHandles();
    if (FitsFixed(value) || handles.FormOf(object).exactValue)
        return nullptr;
    // Done only once a real is known to need its text, and before FormOf is asked for the
    // spelling.
    direct.document->Objects().LearnWrittenForms(HolderOfValue(handle, object));
    // A real that the text does not hold is written as it would be saved.
    const std::string& spelling = handles.FormOf(object).spelling;
    return AllocateText(spelling.empty() ? DecimalText(value) : spelling);
}

bool BooleanValue(CosObj boolean)
{
    return ScalarValue(boolean, Kind::Boolean, "a boolean") != 0;
}

Atom NameValue(CosObj name)
{
    return Atom{ScalarValue(name, Kind::Name, "a name")};
}

// The view does not own its bytes, so a caller that keeps the value has to copy it.
std::string_view StringValue(CosObj string)
{
    return BytesOf(ExpectString(string).object);
}

/// The string, once the object that it came from has learned the forms of its strings from the file.
Located ExpectStringWithForm(CosObj string)
{
    const Located located = ExpectString(string);
    located.document.Objects().LearnWrittenForms(HolderOfValue(Handle(string), located.object));
    return located;
}

void SetHexForm(CosObj string, bool hex)
{
    const auto [document, object] = ExpectStringWithForm(string);
    document.GetHandles().SetForm(object, {.hex = hex});
}

bool HasHexForm(CosObj string)
{
    // The forms are learned before the lookup, so that the answer can reflect how the file writes
    // the string.
    const auto [document, object] = ExpectStringWithForm(string);
    return document.GetHandles().FormOf(object).hex;
}

// References are equal when they name the same object of the same document, whatever it holds; a
// reference never equals a direct object. Direct containers compare by identity, so two separate
// arrays that both hold 1 and 2 differ.
bool Equal(CosObj first, CosObj second)
{
    const Handle a(first);
    const Handle b(second);
    if (a.IsIndirect() || b.IsIndirect())
        return a.IsIndirect() && b.IsIndirect() && a.document == b.document && a.value == b.value;
    const CosType type = TypeOf(first);
    if (type != TypeOf(second))
        return false;
    switch (type) {
    case CosType::Integer:
    // An Integer and a Fixed have been told apart above, so both sides are of one type here.
    case CosType::Fixed: return NumberValue(first) == NumberValue(second);
    case CosType::String: return StringValue(first) == StringValue(second);
    case CosType::Dict:
    case CosType::Array: return a.Object() == b.Object();
    // A boolean or a name lies wholly in the payload, so comparing payloads compares the values.
    default: return a.value == b.value;
    }
}

bool IsIndirect(CosObj object)
{
    return Handle(object).IsIndirect();
}

CosDoc DocOf(CosObj object)
{
    // A handle may belong to no document, which gives CosDoc::None.
    const Document* document = Handle(object).document;
    return document != nullptr ? document->CosRef() : CosDoc::None;
}

std::int32_t ObjectNumber(CosObj object)
{
    const Handle handle(object);
    // Zero can mark a direct object, since PDF reserves object number 0 for the head of the free
    // list.
    return handle.IsIndirect() ? static_cast<std::int32_t>(handle.value) : 0;
}

std::int32_t Generation(CosObj object)
{
    return Handle(object).generation;
}

CosObj ObjectByNumber(CosDoc doc, std::int32_t number)
{
    Document& document = Document::Of(doc);
    const std::optional<pdf_xref_entry> entry = document.Objects().Load(number);
    // The generation comes from the entry, as the caller gives only a number. A number without an
    // entry gives an empty CosObj, not an error.
    return entry ? ToHandle(document, NewReference(document.Pdf(), number, GenerationOf(*entry)).get()) : CosObj{};
}

CosObj Root(CosDoc doc)
{
    Document& document = Document::Of(doc);
    // pdf_dict_get does not follow the reference that it finds, so ToHandle gets /Root as the
    // trailer holds it.
    return ToHandle(document, pdf_dict_get(Context(), pdf_trailer(Context(), document.Pdf()), PDF_NAME(Root)));
}

} // namespace

void BindCosValues(Tables& tables)
{
    tables.Bind<&Equal>(Cos::Equal);
    tables.Bind<&TypeOf>(Cos::TypeOf);
    tables.Bind<&IsIndirect>(Cos::IsIndirect);
    tables.Bind<&DocOf>(Cos::DocOf);
    tables.Bind<&IntegerValue>(Cos::IntegerValue);
    tables.Bind<&FixedValue>(Cos::FixedValue);
    tables.Bind<&NumberSpelling>(Cos::NumberSpelling);
    tables.Bind<&BooleanValue>(Cos::BooleanValue);
    tables.Bind<&NameValue>(Cos::NameValue);
    tables.Bind<&StringValue>(Cos::StringValue);
    tables.Bind<&Root>(Cos::Root);
    tables.Bind<&ObjectNumber>(Cos::ObjectNumber);
    tables.Bind<&Generation>(Cos::Generation);
    tables.Bind<&ObjectByNumber>(Cos::ObjectByNumber);
    tables.Bind<&SetHexForm>(Cos::SetHexForm);
    tables.Bind<&HasHexForm>(Cos::HasHexForm);
}

} // namespace host
