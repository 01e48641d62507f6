#pragma once

#include "plugin/treewnd/search/search_query.h"

#include <limits>

class ObjectMatcher;

/// The containers that a search reaches, how they lead to one another, and which of their entries match. Making it
/// reads each container once, however many paths lead to it.
struct HitGraph {
    using Index = std::uint32_t;
    static constexpr Index kStart = 0;
    static constexpr Index kNone = std::numeric_limits<Index>::max();

    /// An entry that matches, or that leads on, or both.
    struct Link {
        PathStep step{};
        Index target = kNone; ///< A container.
        std::uint8_t hits = 0; ///< The key and the value each count.
        bool isDetour = false; ///< Not the target's first way in. The other links make a tree of shortest paths.
    };

    Index ContainerCount() const { return static_cast<Index>(firstLinks.size() - 1); }

    std::deque<Link> links; ///< Container by container.
    std::deque<Index> firstLinks{0}; ///< Of each container, and then the end of the last one's.
};

/// The graph has no container when the start is not entered, and no detour with SEARCH_UNIQUE_PARENTS.
HitGraph BuildHitGraph(const SearchQuery& query, const SearchStart& start, ObjectMatcher& matcher);
