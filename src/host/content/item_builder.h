#pragma once

#include "host/content/items.h"

#include <vector>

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

    bool IsFull() const { return m_content->weight > kMaxWeight; }
    std::unique_ptr<ParsedContent> Finish() { return std::move(m_content); }

private:
    struct OpenList {
        Item* section = nullptr; ///< Null at the top.
        Item* last = nullptr;
    };

    std::size_t& LeftOut(ElementType type);

    std::unique_ptr<ParsedContent> m_content = std::make_unique<ParsedContent>();
    std::vector<OpenList> m_open{1};
    std::size_t m_containersLeftOut = 0;
    std::size_t m_groupsLeftOut = 0;
};

} // namespace host
