// What a search looks for, and where.
#pragma once

#include "hostapi/cos.h"
#include "plugin/treewnd/search/result_paths.h"

#include <QFlags>

enum SearchFlag {
    SEARCH_UNIQUE_PARENTS = 0x0001, ///< At most one hit in each container, by its shortest path.
    SEARCH_BY_ID = 0x0002, ///< For an object number instead of a text.

    // Where a text is looked for.
    SEARCH_STREAMS = 0x0004,
    SEARCH_STRINGS = 0x0008,
    SEARCH_NAMES = 0x0010,
    SEARCH_KEYS = 0x0020,

    // Entries of the start object that are searched. Deeper entries of the same names always are.
    SEARCH_PAGE_TREE = 0x0040,
    SEARCH_NAME_TREE = 0x0080,
    SEARCH_ACROFORM = 0x0100,
    SEARCH_STRUCT_TREE = 0x0200,
    SEARCH_OUTLINES = 0x0400,

    SEARCH_PARENT_LINKS = 0x0800, ///< Entries keyed "P", or beginning with "Parent".
    SEARCH_IGNORE_CASE = 0x1000, ///< Of ASCII letters.
};
Q_DECLARE_FLAGS(SearchFlags, SearchFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(SearchFlags)

struct SearchQuery {
    SearchFlags flags;
    int maxDepth = 0; ///< Levels to search, the start object being the first; 0 for all.
    std::int32_t id = 0;
    QString text;
};

struct SearchStart {
    CosObj object;
    ResultPath path; ///< From the catalog.
    std::vector<std::int32_t> ancestors; ///< The numbers of the objects above it, which are not entered.
    bool isStreamDict = false; ///< The path then ends at its stream.
};
