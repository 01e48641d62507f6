#pragma once

#include <utility>

/// Which of the objects that overlap under the pointer is wanted: 0 is the first.
class OverlapLevels {
public:
    int Level() const { return m_level; }

    /// Once a search has run past the last object, back to the first.
    void Raise() { m_level = std::exchange(m_wrapped, false) ? 0 : m_level + 1; }
    void Lower() { m_level = m_level > 0 ? m_level - 1 : kCountingLevel; }

    void NothingFound(int passedOver)
    {
        if (m_level == kCountingLevel)
            m_level = passedOver;
        else if (m_level > 0)
            m_wrapped = true;
    }

    void PointerMovedAway()
    {
        if (std::exchange(m_wrapped, false))
            m_level = 0;
    }

private:
    /// Stepping back from the first object: the next search only counts them, and one more step reaches the last.
    static constexpr int kCountingLevel = 100;

    int m_level = 0;
    bool m_wrapped = false;
};
