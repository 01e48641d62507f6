/*
 * Reads and writes COS objects by way of type checks, so that the readers answer a wrong type with
 * a null object or an empty text. EntryOf builds on DictOf, and ShareEntry on PutEntry.
 */
#include "plugin/util/cos_access.h"

#include "plugin/platform/frames.h"

CosObj DictOf(CosObj object)
{
    switch (Cos::TypeOf(object)) {
    case CosType::Dict: return object;
    case CosType::Stream: return Cos::StreamDict(object);
    default: return {};
    }
}

CosObj EntryOf(CosObj dictOrStream, std::string_view key)
{
    const CosObj dict = DictOf(dictOrStream);
    return IsNull(dict) ? dict : Cos::DictGet(dict, AtomOf(key));
}

CosObj ElementOf(CosObj array, int index)
{
    // Only the lower bound is checked here; an index past the end is left to Cos::ArrayGet.
    return IsA(array, CosType::Array) && index >= 0 ? Cos::ArrayGet(array, index) : CosObj{};
}

std::string_view NameOf(CosObj object)
{
    return IsA(object, CosType::Name) ? Core::AtomText(Cos::NameValue(object)) : std::string_view();
}

void PutEntry(CosObj dict, std::string_view key, CosObj value)
{
    Cos::DictPut(dict, AtomOf(key), value);
}

void ShareEntry(CosObj dict, std::string_view key, CosObj value)
{
    // An indirect object can be referred to from many places, whereas a direct one belongs to a
    // single container and needs a copy.
    if (IsNull(value))
        Cos::DictRemove(dict, AtomOf(key));
    else
        PutEntry(dict, key, Cos::IsIndirect(value) ? value : Cos::CopyAs(value, Placement::Direct));
}

CosObj NewDirectName(CosDoc doc, std::string_view name)
{
    return Cos::NewName(doc, Placement::Direct, AtomOf(name));
}

bool ReadStreamPieces(CosObj stream, StreamMode mode, const std::function<bool(std::string_view)>& consumer)
{
    const OwnedStream source(Cos::OpenStream(stream, mode));
    // The buffer is reused, so a consumer must copy what it wants to keep beyond its call. A piece
    // has at most 65,536 bytes.
    std::array<char, 0x10000> piece{};
    while (const std::size_t count = AcroSupport::ReadStream(source.get(), piece)) {
        if (!consumer({piece.data(), count}))
            return false;
    }
    return true;
}

TempCosObj& TempCosObj::operator=(TempCosObj other) noexcept
{
    // The parameter leaves with the old object and destroys it.
    std::swap(m_object, other.m_object);
    return *this;
}

TempCosObj::~TempCosObj()
{
    // The object may have gone with its document already.
    Attempt([this] {
        // Null after Release or a move, when another owner has the object.
        if (!IsNull(m_object))
            Cos::Destroy(m_object);
    });
}
