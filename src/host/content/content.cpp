/*
 * Gives plug-ins a view of parsed items and works out the boxes they ask for. A Content makes one
 * Element for each item in a linked list; an Element only points at its item and at the state in
 * force around it, so both must outlive it. Nested content is built on first request and then kept
 * by its element.
 */
#include "host/content/content.h"

#include "host/content/geometry.h"
#include "host/core/fixed.h"

#include <cmath>

namespace host {
namespace {

/// Adds what a round pen of that width reaches on either side, under the matrix.
FixedRect Widened(const FixedRect& box, Fixed lineWidth, const FixedMatrix& matrix)
{
    // With radius 1 and a = 3, c = 4, a circle reaches sqrt(9 + 16) = 5 sideways.
    const auto reach = [radius = std::abs(FixedToFloat(lineWidth)) / 2](Fixed first, Fixed second) {
        const double a = FixedToFloat(first);
        const double b = FixedToFloat(second);
        return FloatToFixed(radius * std::sqrt(a * a + b * b));
    };
    const Fixed x = reach(matrix.a, matrix.c);
    const Fixed y = reach(matrix.b, matrix.d);
    return {FixedDifference(box.left, x), FixedSum(box.top, y), FixedSum(box.right, x), FixedDifference(box.bottom, y)};
}

FixedRect ItemBox(const Item& item, const State& inherited);

FixedRect BoxAround(const Items& items, const State& inherited)
{
    Bounds bounds;
    for (const Item* item = items.first; item != nullptr; item = item->next) {
        // An all-zero box stands for no box, and adding it would stretch the result to the origin.
        if (const FixedRect box = ItemBox(*item, inherited); box != FixedRect{}) {
            bounds.Add({FixedToFloat(box.left), FixedToFloat(box.bottom)});
            bounds.Add({FixedToFloat(box.right), FixedToFloat(box.top)});
        }
    }
    return bounds.ToFixed();
}

FixedRect ItemBox(const Item& item, const State& inherited)
{
    // The inherited line width is read even when the item has its own, so that state must have
    // one.
    if (const auto* const path = std::get_if<Path>(&item.details); path && (path->paintOps & PATH_STROKE))
        return Widened(item.box, item.state.style->lineWidth.value_or(*inherited.style->lineWidth), item.matrix);
    if (const auto* const items = std::get_if<Items>(&item.details))
        return BoxAround(*items, inherited);
    return item.box;
}

} // namespace

FixedRect Element::Box() const
{
    return ItemBox(*m_item, *m_inherited);
}

Content& Element::Inner()
{
    if (!m_inner)
        m_inner = std::make_unique<Content>(As<Items>(), *m_inherited);
    return *m_inner;
}

Content::Content(const Items& items, const State& inherited)
{
    m_elements.reserve(items.count);
    for (const Item* item = items.first; item != nullptr; item = item->next)
        m_elements.emplace_back(item, inherited);
}

// The elements point at the state itself, which stays where it is when its unique_ptr is moved.
Content::Content(std::shared_ptr<const ParsedContent> parsed, std::unique_ptr<const State> inherited)
    : Content(parsed->items, *inherited)
{
    // A delegating constructor cannot initialise members.
    // NOLINTBEGIN(cppcoreguidelines-prefer-member-initializer)
    m_parsed = std::move(parsed);
    m_inherited = std::move(inherited);
    // NOLINTEND(cppcoreguidelines-prefer-member-initializer)
}

} // namespace host
