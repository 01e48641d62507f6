// Short ways to read COS objects. They put up with objects of the wrong type; host errors pass through.
#pragma once

#include "plugin/platform/host_text.h"

inline bool IsNull(CosObj object)
{
    return Cos::TypeOf(object) == CosType::Null;
}

inline bool IsA(CosObj object, CosType type)
{
    return Cos::TypeOf(object) == type;
}

/// A dictionary itself, a stream's dictionary, else the null object.
CosObj DictOf(CosObj object);

/// The entry of a dictionary or of a stream's dictionary, else the null object.
CosObj EntryOf(CosObj dictOrStream, std::string_view key);

/// The element of an array, else the null object.
CosObj ElementOf(CosObj array, int index);

/// The text of a name, valid for good; empty for anything else.
std::string_view NameOf(CosObj object);

void PutEntry(CosObj dict, std::string_view key, CosObj value);
/// Puts a value that another container holds: a direct one is copied, and the null object takes the entry out.
void ShareEntry(CosObj dict, std::string_view key, CosObj value);
CosObj NewDirectName(CosDoc doc, std::string_view name);

/// Cos::Enumerate with a function object in place of procedure and client data. The visitor gets key and
/// value, or an element and the null object; it may answer false to stop. True when it ran to the end.
template <std::invocable<CosObj, CosObj> Visitor>
bool ForEachEntry(CosObj container, Visitor visitor)
{
    const CosEnumProc proc = [](CosObj first, CosObj second, void* clientData) {
        Visitor& visit = *static_cast<Visitor*>(clientData);
        if constexpr (std::is_void_v<std::invoke_result_t<Visitor&, CosObj, CosObj>>) {
            visit(first, second);
            return true;
        } else {
            return visit(first, second);
        }
    };
    return Cos::Enumerate(container, proc, &visitor);
}

/// Hands a stream's data to the consumer, piece by piece, until the end or until it answers false.
/// True when it ran to the end. A few kilobytes can decode to gigabytes: the consumer sets the bound.
bool ReadStreamPieces(CosObj stream, StreamMode mode, const std::function<bool(std::string_view)>& consumer);

/// Owns an object that was made for the moment, and destroys it unless it is released into the document.
class TempCosObj {
public:
    TempCosObj() = default;
    explicit TempCosObj(CosObj object) : m_object(object) {}
    TempCosObj(TempCosObj&& other) noexcept : m_object(other.Release()) {}
    TempCosObj& operator=(TempCosObj other) noexcept;
    ~TempCosObj();

    CosObj Get() const { return m_object; }
    CosObj Release() { return std::exchange(m_object, {}); }

private:
    CosObj m_object;
};
