#include "plugin/util/cos_utils.h"

#include "plugin/platform/frames.h"
#include "plugin/platform/owned.h"
#include "plugin/util/cos_access.h"

#include <vector>

namespace {

CosObj StreamEntry(CosObj stream, std::string_view key)
{
    return IsA(stream, CosType::Stream) ? EntryOf(stream, key) : CosObj{};
}

template <int Count>
std::optional<std::array<Fixed, Count>> ReadNumbers(CosObj array)
{
    if (!IsA(array, CosType::Array) || Cos::ArrayLength(array) != Count)
        return std::nullopt;
    std::array<Fixed, Count> numbers{};
    int index = 0;
    for (Fixed& number : numbers) {
        const std::optional<Fixed> value = GetNumberAsFixed(Cos::ArrayGet(array, index++));
        if (!value)
            return std::nullopt;
        number = *value;
    }
    return numbers;
}

std::vector<std::pair<Atom, CosObj>> CopyEntries(CosObj dict, CosDoc target)
{
    std::vector<std::pair<Atom, CosObj>> entries;
    ForEachEntry(dict, [&](CosObj key, CosObj value) {
        const bool shared = Cos::IsIndirect(value) ? Cos::DocOf(value) == target : IsNull(value);
        entries.emplace_back(Cos::NameValue(key), shared ? value : Cos::Copy(value, target, CopyDepth::ShareIndirect));
    });
    return entries;
}

} // namespace

bool ReplaceDictContents(CosObj target, CosObj source)
{
    return AttemptOr(false, [&] {
        if (!IsA(target, CosType::Dict) || !IsA(source, CosType::Dict))
            return false;
        const auto entries = CopyEntries(source, Cos::DocOf(target));
        ForEachEntry(target, [&](CosObj key, CosObj) { Cos::DictRemove(target, Cos::NameValue(key)); });
        for (const auto& [key, value] : entries)
            Cos::DictPut(target, key, value);
        return true;
    });
}

CosObj DuplicateWithIndirection(CosObj object)
{
    if (IsNull(object) || IsA(object, CosType::Stream))
        return {};
    return Cos::CopyAs(object, Cos::IsIndirect(object) ? Placement::Direct : Placement::Indirect);
}

std::optional<std::int64_t> GetDecodedStreamLength(CosObj stream, std::int64_t limit)
{
    std::int64_t length = 0;
    const bool whole = ReadStreamPieces(stream, StreamMode::Decoded, [&](std::string_view piece) {
        length += std::ssize(piece);
        return length <= limit;
    });
    return whole ? std::optional(length) : std::nullopt;
}

std::optional<Fixed> GetNumberAsFixed(CosObj object)
{
    if (IsA(object, CosType::Integer) || IsA(object, CosType::Fixed))
        return Cos::FixedValue(object);
    return std::nullopt;
}

QString GetNumberSpelling(CosObj number)
{
    const HostMemory<char> spelling(Cos::NumberSpelling(number));
    return spelling ? QString::fromLatin1(spelling.get()) : QString();
}

std::optional<double> GetNumberAsDouble(CosObj object)
{
    const std::optional<Fixed> value = GetNumberAsFixed(object);
    if (!value)
        return std::nullopt;
    if (const QString spelling = GetNumberSpelling(object); !spelling.isEmpty())
        return spelling.toDouble();
    return IsA(object, CosType::Integer) ? Cos::IntegerValue(object) : AcroSupport::FixedToFloat(*value);
}

std::optional<int> IntegerEntry(CosObj dictOrStream, std::string_view key)
{
    const CosObj entry = EntryOf(dictOrStream, key);
    return IsA(entry, CosType::Integer) ? std::optional(Cos::IntegerValue(entry)) : std::nullopt;
}

std::optional<FixedRect> GetFormBBox(CosObj stream)
{
    const auto numbers = ReadNumbers<4>(StreamEntry(stream, "BBox"));
    if (!numbers)
        return std::nullopt;
    const auto [left, bottom, right, top] = *numbers;
    return FixedRect{left, top, right, bottom};
}

FixedMatrix GetFormMatrix(CosObj stream)
{
    const auto numbers = ReadNumbers<6>(StreamEntry(stream, "Matrix"));
    if (!numbers)
        return {};
    const auto [a, b, c, d, h, v] = *numbers;
    return {a, b, c, d, h, v};
}

CosObj GetFormResources(CosObj stream)
{
    return StreamEntry(stream, "Resources");
}
