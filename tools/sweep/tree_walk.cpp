/*
 * Hands out nodes from a queue, one a call, while counting the nodes queued and the children built
 * against their limits.
 */
#include "tree_walk.h"

#include "report.h"
#include "support/tree_driver.h"

CPDFNodeCos* TreeWalk::Next()
{
    if (m_built > kMaxBuiltNodes)
        return nullptr;
    if (m_last && m_last->AreChildrenBuilt()) {
        // With 4990 nodes counted, at most 10 more children are queued.
        for (CPDFNodeCos* const child : m_last->Children() | std::views::take(kMaxNodes - m_count)) {
            m_waiting.emplace(child);
            ++m_count;
        }
        m_built += m_last->GetChildCount();
        if (m_built > kMaxBuiltNodes) {
            Report(Topic::PassedOver, "the rest of a walk through the tree: it had built a million nodes");
            return nullptr;
        }
    }
    // Null entries are skipped. The pop also runs for the node that is found, so it leaves the
    // queue.
    for (m_last = nullptr; !m_last && !m_waiting.empty(); m_waiting.pop())
        m_last = m_waiting.front();
    return m_last;
}

QString PlaceOf(const CPDFNodeCos& node)
{
    return '/' + TreeDriver::PathOf(&node).right(kMaxPlaceLength);
}
