#include "host/content/item_builder.h"

namespace host {

void ItemBuilder::Add(Item item, std::size_t detailWeight)
{
    Weigh(item);
    m_weight += detailWeight;
    Innermost().push_back(std::move(item));
}

void ItemBuilder::Open(Item section)
{
    if (m_open.size() == kMaxDepth) {
        ++LeftOut(section.type);
        return;
    }
    Weigh(section);
    section.details = Items{};
    m_open.push_back(std::move(section));
}

void ItemBuilder::Close(ElementType type)
{
    if (LeftOut(type) > 0) {
        --LeftOut(type);
        return;
    }
    if (std::ranges::find(m_open, type, &Item::type) == m_open.end())
        return;
    while (m_open.back().type != type)
        CloseInnermost();
    CloseInnermost();
}

Items ItemBuilder::Finish()
{
    while (!m_open.empty())
        CloseInnermost();
    return std::move(m_items);
}

Items& ItemBuilder::Innermost()
{
    return m_open.empty() ? m_items : std::get<Items>(m_open.back().details);
}

void ItemBuilder::CloseInnermost()
{
    Item section = std::move(m_open.back());
    m_open.pop_back();
    m_containersLeftOut = m_groupsLeftOut = 0;
    Innermost().push_back(std::move(section));
}

void ItemBuilder::Weigh(const Item& item)
{
    m_weight += sizeof(Item);
    if (std::exchange(m_lastState, item.state.constData()) != item.state.constData())
        m_weight += sizeof(State) + sizeof(Color);
}

std::size_t& ItemBuilder::LeftOut(ElementType type)
{
    return type == ElementType::Container ? m_containersLeftOut : m_groupsLeftOut;
}

} // namespace host
