#include "plugin/treewnd/search/object_matcher.h"

#include "plugin/model/cos_values.h"
#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"

namespace {

// A stream may grow by this factor, about the best that Flate can do. Whatever streams grow beyond it comes out of
// one allowance for the whole search, so that a small file of many exploding streams cannot hold it up for long.
constexpr std::int64_t kHonestGrowth = 1024;
constexpr std::int64_t kSpareBytes = 4 * kMaxStreamBytes;

void LowerAscii(std::span<char> bytes)
{
    for (char& byte : bytes)
        byte = static_cast<char>(byte + (byte >= 'A' && byte <= 'Z' ? 'a' - 'A' : 0));
}

/// Empty when the encoding lacks a character: the question mark in its place is not what the user looks for.
std::string BytesToFind(const SearchQuery& query)
{
    std::string bytes = ToHostEncoding(query.text).toStdString();
    if (FromHostEncoding(std::string_view(bytes)) != query.text)
        return {};
    if (query.flags & SEARCH_IGNORE_CASE)
        LowerAscii(bytes);
    return bytes;
}

SearchFlags FlagForTextOf(CosType type)
{
    switch (type) {
    case CosType::Name: return SEARCH_NAMES;
    case CosType::String: return SEARCH_STRINGS;
    case CosType::Stream: return SEARCH_STREAMS;
    default: return {};
    }
}

} // namespace

ObjectMatcher::ObjectMatcher(const SearchQuery& query)
    : m_flags(query.flags), m_id(query.id), m_text(query.flags & SEARCH_BY_ID ? "" : BytesToFind(query)),
      m_spareBytes(kSpareBytes)
{
}

bool ObjectMatcher::MatchesKey(std::string_view key)
{
    return !m_text.empty() && (m_flags & SEARCH_KEYS) && Contains(key);
}

bool ObjectMatcher::Matches(CosObj object, CosType type)
{
    if (m_flags & SEARCH_BY_ID)
        return type != CosType::Null && m_id > 0 && Cos::ObjectNumber(object) == m_id;
    if (m_text.empty() || !(m_flags & FlagForTextOf(type)))
        return false;

    const std::int32_t number = Cos::ObjectNumber(object);
    if (number == 0)
        return HoldsText(object, type);
    if (const auto known = m_verdicts.constFind(number); known != m_verdicts.cend())
        return *known;
    return m_verdicts[number] = HoldsText(object, type);
}

bool ObjectMatcher::HoldsText(CosObj object, CosType type)
{
    if (type == CosType::Stream)
        return StreamHoldsText(object);
    return Contains(type == CosType::Name ? Core::AtomText(Cos::NameValue(object)) : Cos::StringValue(object));
}

bool ObjectMatcher::StreamHoldsText(CosObj stream)
{
    bool found = false;
    bool whole = false;
    Attempt([&] {
        const std::int64_t honest = std::min<std::int64_t>(Cos::StreamLength(stream), kMaxStreamBytes) * kHonestGrowth;
        std::int64_t read = 0;
        m_window.clear();
        whole = ReadStreamPieces(stream, StreamMode::Decoded, [&](std::string_view piece) {
            found = ScanPiece(piece);
            read += std::ssize(piece);
            if (read > honest)
                m_spareBytes -= std::ssize(piece);
            return !found && read <= kMaxStreamBytes && (read <= honest || m_spareBytes > 0);
        });
    });
    if (!found && !whole)
        ++m_skippedStreams;
    return found;
}

bool ObjectMatcher::Contains(std::string_view bytes)
{
    if (bytes.size() < m_text.size())
        return false;
    m_window.clear();
    return ScanPiece(bytes);
}

bool ObjectMatcher::ScanPiece(std::string_view piece)
{
    // A match may begin in the tail of what came before.
    m_window.erase(0, m_window.size() - std::min(m_window.size(), m_text.size() - 1));
    m_window += piece;
    if (m_flags & SEARCH_IGNORE_CASE)
        LowerAscii(m_window);
    return m_window.find(m_text) != std::string::npos;
}
