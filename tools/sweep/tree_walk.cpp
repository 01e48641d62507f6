#include "tree_walk.h"

#include "support/tree_driver.h"

CPDFNodeCos* TreeWalk::Next()
{
    if (m_last && m_last->AreChildrenBuilt()) {
        for (CPDFNodeCos* const child : m_last->Children() | std::views::take(kMaxNodes - m_count)) {
            m_waiting.emplace(child);
            ++m_count;
        }
    }
    for (m_last = nullptr; !m_last && !m_waiting.empty(); m_waiting.pop())
        m_last = m_waiting.front();
    return m_last;
}

QString PlaceOf(const CPDFNodeCos& node)
{
    return '/' + TreeDriver::PathOf(&node).right(kMaxPlaceLength);
}
