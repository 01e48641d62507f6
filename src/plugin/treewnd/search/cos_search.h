#pragma once

#include "plugin/treewnd/search/search_query.h"

struct SearchResults {
    /// Every hit by its shortest path, in the order of the tree; then, without SEARCH_UNIQUE_PARENTS, by its others.
    ResultPaths paths;
    bool stopped = false; ///< There were too many other paths to follow them all.
    int skippedStreams = 0; ///< Damaged, or too long to be read to their end.
};

/// Searches the objects of a document for an object number or a text. It reaches any depth, and always ends.
class CCosSearch {
public:
    explicit CCosSearch(SearchQuery query) : m_query(std::move(query)) {}

    SearchResults Search(const SearchStart& start) const;

private:
    SearchQuery m_query;
};

/// For a search from a node of the tree; from its root, that is the whole document.
SearchStart BuildSearchStartPath(const CPDFNodeCos& node);
