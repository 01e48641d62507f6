// Parsed content as one place draws it. These are what plug-ins point at; they last for one acquisition,
// while the items behind them are shared by all.
#pragma once

#include "host/content/items.h"

#include <vector>

namespace host {

class Content;

class Element : public Referent<ElementRef> {
public:
    Element(const Item* item, const State& inherited) : m_item(item), m_inherited(&inherited) {}

    const Item& GetItem() const { return *m_item; }
    ElementType Type() const { return m_item->type; }
    FixedRect Box() const;
    /// Nothing in it is open.
    State FullState() const { return m_item->state.Over(*m_inherited); }

    /// Throws when the element is of another type.
    template <typename Details>
    const Details& As() const
    {
        if (const auto* const details = std::get_if<Details>(&m_item->details))
            return *details;
        throw ErrorOfCode(ErrorCode::WrongType);
    }

    /// Of a container or group.
    Content& Inner();

private:
    const Item* m_item;
    const State* m_inherited;
    std::unique_ptr<Content> m_inner;
};

class Content : public Referent<ContentRef> {
public:
    /// Both must outlive it.
    Content(const Items& items, const State& inherited);
    /// A page's or form's, which keeps all that it needs.
    Content(std::shared_ptr<const ParsedContent> parsed, std::unique_ptr<const State> inherited);

    std::span<Element> Elements() { return m_elements; }

private:
    std::shared_ptr<const ParsedContent> m_parsed;
    std::unique_ptr<const State> m_inherited;
    std::vector<Element> m_elements;
};

/// An element that no content holds.
class LooseElement : public Element {
public:
    explicit LooseElement(Item item) : Element(&m_ownItem, State::Initial()), m_ownItem(std::move(item)) {}
    LooseElement(LooseElement&&) = delete;

private:
    Item m_ownItem;
};

} // namespace host
