/*
 * Turns the handles and atoms that plug-ins pass into objects and texts that the Cos functions can
 * use, or throws. The type comes from the handle itself where its kind tells it, and from the
 * resolved object otherwise. The Expect functions look at the resolved object alone.
 */
#include "host/pdf/cos_arguments.h"

#include "host/core/atoms.h"
#include "host/pdf/object_store.h"

namespace host {
namespace {

using Kind = Handle::Kind;

// Never answers Stream, because the object of a stream is its dictionary; only TypeOf, which sees
// the number, can tell the two apart. Whatever matches no test counts as Null.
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

Located Expect(CosObj object, CosType type, const char* what)
{
    const Handle handle(object);
    pdf_obj* direct = handle.Object();
    if (TypeOfObject(direct) != type)
        ThrowExpected(what);
    return {*handle.document, direct};
}

} // namespace

CosType TypeOf(CosObj object)
{
    const Handle handle(object);
    switch (handle.kind) {
    case Kind::Boolean: return CosType::Boolean;
    case Kind::Integer: return CosType::Integer;
    case Kind::Real: return CosType::Fixed;
    case Kind::Name: return CosType::Name;
    case Kind::Indirect:
        // Being a stream is a property of the numbered entry. An indirect object that does not
        // load, or has no stream, goes on to the test of its value.
        if (const auto entry = handle.document->Objects().Load(handle.value); entry && IsStream(*entry))
            return CosType::Stream;
        [[fallthrough]];
    default: return TypeOfObject(handle.Object());
    }
}

void ThrowExpected(const char* what)
{
    throw Error(ErrorCode::WrongType, QString("Expected %1.").arg(what));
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

const char* NameText(Atom name)
{
    const std::string_view text = AtomText(name);
    // The text is handed on as a C string, so a zero byte inside would cut it: "A", zero, "B"
    // would pass for the name "A".
    if (name == Atom::None || name == Atom::Invalid || text.find('\0') != std::string_view::npos)
        throw Error(ErrorCode::BadParameter, "That is not a valid name.");
    // Borrowed from the atom's text, with nothing for the caller to free.
    return text.data();
}

} // namespace host
