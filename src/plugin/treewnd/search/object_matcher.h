#pragma once

#include "plugin/treewnd/search/search_query.h"

#include <QHash>

#include <string>

/// Tells whether a key or an object, taken by itself, is what a query looks for.
class ObjectMatcher {
public:
    explicit ObjectMatcher(const SearchQuery& query);

    bool MatchesKey(std::string_view key);
    /// Reads an indirect object only once.
    bool Matches(CosObj object, CosType type);

    /// How many streams were damaged, or too long to be read to their end.
    int SkippedStreams() const { return m_skippedStreams; }

private:
    bool HoldsText(CosObj object, CosType type);
    bool StreamHoldsText(CosObj stream);
    bool Contains(std::string_view bytes);
    /// Goes on with the bytes that were scanned last.
    bool ScanPiece(std::string_view piece);

    SearchFlags m_flags;
    std::int32_t m_id;
    std::string m_text; ///< In lower case when case is ignored. Empty when no bytes can match.
    std::string m_window;
    QHash<std::int32_t, bool> m_verdicts;
    std::int64_t m_spareBytes;
    int m_skippedStreams = 0;
};
