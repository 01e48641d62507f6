#pragma once

#include "host/content/items.h"

namespace host {

/// Collects the items of a content into their containers and groups.
class ItemBuilder {
public:
    /// Sections that lie deeper are left out, and their items go to the deepest one.
    static constexpr std::size_t kMaxDepth = 32;
    static constexpr std::size_t kMaxWeight = 256 << 20;

    /// `detailWeight` is the memory that the item's details take outside it.
    void Add(Item item, std::size_t detailWeight = 0);
    void Open(Item section);
    /// Closes the innermost section of that type, if there is one, and those that are still open inside it.
    void Close(ElementType type);

    bool IsFull() const { return m_weight > kMaxWeight; }
    std::size_t Weight() const { return m_weight; }
    /// Closes what is still open.
    Items Finish();

private:
    Items& Innermost();
    void CloseInnermost();
    void Weigh(const Item& item);
    std::size_t& LeftOut(ElementType type);

    Items m_items;
    Items m_open;
    std::size_t m_containersLeftOut = 0;
    std::size_t m_groupsLeftOut = 0;
    std::size_t m_weight = 0;
    const State* m_lastState = nullptr;
};

} // namespace host
