#pragma once

#include "plugin/model/cos_node.h"

#include <queue>

/// The first nodes of a tree, breadth first. It goes on to a node's children if they are built by the time that the
/// next node is asked for.
class TreeWalk {
public:
    static constexpr int kMaxNodes = 5000;
    /// A walk ends early once the nodes that it went through have so many children, some hundreds of megabytes. Each
    /// can have a hundred thousand, when they all show one large array.
    static constexpr std::int64_t kMaxBuiltNodes = 1'000'000;

    explicit TreeWalk(CPDFNodeCos& root) { m_waiting.emplace(&root); }

    /// Null at the end.
    CPDFNodeCos* Next();

private:
    std::queue<NodePtr<CPDFNodeCos>> m_waiting;
    NodePtr<CPDFNodeCos> m_last;
    int m_count = 1;
    std::int64_t m_built = 0;
};

inline constexpr int kMaxPlaceLength = 200;

/// The end of the node's path, to tell where something happened.
QString PlaceOf(const CPDFNodeCos& node);
