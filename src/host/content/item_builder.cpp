/*
 * Puts the items of every depth into one storage and links them into lists, one for the top and
 * one for each section. The stack m_open holds the lists that still grow, with the top at index 0,
 * and Add appends to the last of them.
 */
#include "host/content/item_builder.h"

namespace host {
namespace {

std::size_t WeightOfChange(const State& before, const State& after)
{
    return (before.fill != after.fill ? sizeof(Color) : 0) + (before.stroke != after.stroke ? sizeof(Color) : 0)
           + (before.style != after.style ? sizeof(Style) : 0);
}

} // namespace

void ItemBuilder::Add(Item item, std::size_t detailWeight)
{
    auto& storage = m_content->storage;
    m_content->weight += sizeof(Item) + detailWeight;
    if (!storage.empty())
        m_content->weight += WeightOfChange(storage.back().state, item.state);

    Item& added = storage.emplace_back(std::move(item));
    OpenList& open = m_open.back();
    Items& items = open.section ? std::get<Items>(open.section->details) : m_content->items;
    (open.last ? open.last->next : items.first) = &added;
    open.last = &added;
    ++items.count;
}

void ItemBuilder::Open(Item section)
{
    // The top takes one place in the stack, so 32 sections can be open at once and the 33rd is
    // only counted.
    if (m_open.size() > kMaxDepth) {
        ++LeftOut(section.type);
        return;
    }
    section.details = Items{};
    Add(std::move(section));
    m_open.push_back({&m_content->storage.back()});
}

void ItemBuilder::Close(ElementType type)
{
    if (LeftOut(type) > 0) {
        --LeftOut(type);
        return;
    }
    for (std::size_t depth = m_open.size() - 1; depth > 0; --depth) {
        if (m_open[depth].section->type == type) {
            m_open.resize(depth);
            // Sections that were left out lay inside the ones just closed, so they end too.
            m_containersLeftOut = m_groupsLeftOut = 0;
            return;
        }
    }
}

std::size_t& ItemBuilder::LeftOut(ElementType type)
{
    return type == ElementType::Container ? m_containersLeftOut : m_groupsLeftOut;
}

} // namespace host
