/*
 * Turns MuPDF's objects into 64-bit handles for plug-ins and back again. ToHandle packs small
 * values, names and references into the handle's own bits, and puts everything else in the
 * document's table, whose index the handle then carries. Handle takes the bits apart and finds the
 * document by the id among them; FromHandle builds on it to make an object again. Entries are
 * never removed from the table, so an index stays good as long as the document lives.
 */
#include "host/pdf/handles.h"

#include "host/core/atoms.h"
#include "host/pdf/numbers.h"
#include "host/pdf/object_store.h"

#include <bit>

namespace host {
namespace {

using Kind = Handle::Kind;

// The three fields fill 64 bits exactly. The eight kinds use up all 3 bits, so a ninth would need
// a wider field.
struct PackedHandle {
    std::uint64_t payload : 39; ///< A value of 32 bits, or a generation above an object number.
    std::uint64_t kind : 3;
    std::uint64_t document : 22;
};

// The bits below the generation in a reference's payload: object 12 of generation 3 is packed as 3
// << kNumberBits | 12.
constexpr int kNumberBits = std::bit_width(unsigned{PDF_MAX_OBJECT_NUMBER});
constexpr std::uint64_t kPayloadMask = (std::uint64_t{1} << 39) - 1;

CosObj Pack(const Document& document, Kind kind, std::uint64_t payload)
{
    return std::bit_cast<CosObj>(PackedHandle{payload & kPayloadMask, static_cast<unsigned>(kind) & 7U,
                                              static_cast<unsigned>(document.Ref()) & Handle::kLastDocumentId});
}

CosObj PackReference(Document& document, pdf_obj* reference)
{
    const int number = pdf_to_num(Context(), reference);
    const std::uint64_t generation = pdf_to_gen(Context(), reference);
    // A reference met after its object was destroyed becomes Dangling, since the Handle
    // constructor throws for an Indirect one.
    const Kind kind = document.Objects().Destroyed().contains(number) ? Kind::Dangling : Kind::Indirect;
    return Pack(document, kind, generation << kNumberBits | number);
}

} // namespace

CosObj ToHandle(Document& document, pdf_obj* object, int holder)
{
    fz_context* ctx = Context();
    if (object == PDF_NULL)
        return {};
    // This precedes the type tests, since those look through a reference and would pack the value
    // it leads to.
    if (IsReference(object))
        return PackReference(document, object);
    if (pdf_is_name(ctx, object)) {
        // The whole spelling must be in the table before Whole looks for it below.
        if (MayBeCut(object))
            document.Objects().LearnWrittenForms(holder);
        return NameHandle(document, AtomFromString(document.GetHandles().Names().Whole(pdf_to_name(ctx, object))));
    }
    // -1 travels as 0xFFFFFFFF and is cast back in FromHandle. 4294967297 does not fit and is held
    // instead.
    if (pdf_is_int(ctx, object) && std::in_range<std::int32_t>(pdf_to_int64(ctx, object)))
        return Pack(document, Kind::Integer, static_cast<std::uint32_t>(pdf_to_int(ctx, object)));
    // A real beyond 16.16 is held, so that its spelling can be found in the text of the object that holds it.
    if (pdf_is_real(ctx, object) && FitsFixed(pdf_to_real(ctx, object))
        && !document.GetHandles().FormOf(object).exactValue)
        return Pack(document, Kind::Real, std::bit_cast<std::uint32_t>(pdf_to_real(ctx, object)));
    if (pdf_is_bool(ctx, object))
        return Pack(document, Kind::Boolean, object == PDF_TRUE);
    return Pack(document, Kind::Held, document.GetHandles().Hold(object));
}

CosObj NameHandle(const Document& document, Atom name)
{
    return Pack(document, Kind::Name, static_cast<std::uint32_t>(name));
}

ObjPtr FromHandle(CosObj object)
{
    const Handle handle(object);
    // Made out here because a jump out of the Make body would skip the string's destructor.
    const std::string name =
        handle.kind == Kind::Name ? handle.document->GetHandles().Names().Note(AtomText(Atom{handle.value})) : "";
    return Make([&](fz_context* ctx) {
        switch (handle.kind) {
        case Kind::Null: break;
        case Kind::Boolean: return handle.value != 0 ? PDF_TRUE : PDF_FALSE;
        case Kind::Integer: return pdf_new_int(ctx, static_cast<std::int32_t>(handle.value));
        case Kind::Real: return pdf_new_real(ctx, std::bit_cast<float>(handle.value));
        case Kind::Name: return pdf_new_name(ctx, name.c_str());
        case Kind::Held: return pdf_keep_obj(ctx, handle.Object());
        case Kind::Indirect:
        case Kind::Dangling: return pdf_new_indirect(ctx, handle.document->Pdf(), handle.value, handle.generation);
        }
        return PDF_NULL;
    });
}

Document& Document::Of(CosObj object)
{
    Document* document = Handle(object).document;
    if (document == nullptr)
        throw ErrorOfCode(ErrorCode::WrongType);
    return *document;
}

Handle::Handle(CosObj handle)
{
    // Leaves the document null, on which Document::Of relies to throw.
    if (handle.first == 0 && handle.second == 0)
        return;
    const auto packed = std::bit_cast<PackedHandle>(handle);
    kind = static_cast<Kind>(packed.kind);
    document = &Document::Of(static_cast<CosDoc>(packed.document));
    value = static_cast<std::uint32_t>(packed.payload);
    if (IsIndirect()) {
        // The 32 bits kept above still include low bits of the generation.
        value &= PDF_MAX_OBJECT_NUMBER;
        generation = static_cast<int>(packed.payload >> kNumberBits);
    }
    if (kind == Kind::Indirect && document->Objects().Destroyed().contains(value))
        throw Error(ErrorCode::StaleHandle, QString("Object %1 has been destroyed.").arg(value));
}

pdf_obj* Handle::Object() const
{
    if (kind == Kind::Held)
        return document->GetHandles().At(value);
    if (kind != Kind::Indirect)
        return PDF_NULL;
    const std::optional<pdf_xref_entry> entry = document->Objects().Load(value);
    return entry ? document->Objects().Resolve(entry->obj) : PDF_NULL;
}

std::uint32_t Handles::Hold(pdf_obj* object)
{
    if (const auto known = m_indexes.find(object); known != m_indexes.end())
        return known->second;
    // The reference kept here stops the address from being reused, so the pointer can serve as a
    // key.
    m_held.push_back(Keep(object));
    return m_indexes[object] = static_cast<std::uint32_t>(m_held.size() - 1);
}

pdf_obj* Handles::At(std::uint32_t index) const
{
    if (index >= m_held.size())
        throw ErrorOfCode(ErrorCode::StaleHandle);
    return m_held[index].get();
}

WrittenForm Handles::FormOf(pdf_obj* object) const
{
    const auto known = m_forms.find(object);
    return known != m_forms.end() ? known->second : WrittenForm{};
}

void Handles::SetForm(pdf_obj* object, const WrittenForm& form)
{
    if (form == FormOf(object))
        return;
    // Held first, or the form could pass to another object made later at the same address.
    Hold(object);
    m_forms[object] = form;
}

void Handles::NoteHolder(pdf_obj* string, int number)
{
    // The first holder noted stays; later numbers for the same object are ignored.
    if (number > 0)
        m_holders.try_emplace(string, number);
}

int Handles::HolderOf(pdf_obj* string) const
{
    const auto known = m_holders.find(string);
    return known != m_holders.end() ? known->second : 0;
}

} // namespace host
