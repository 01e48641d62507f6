#include "plugin/model/page_tree.h"

#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"

#include <unordered_map>
#include <unordered_set>

namespace {

std::weak_ptr<PageNumberingScope::Counter> g_sharedCounter;

/// Objects looked at by FindPathToPage, at most.
constexpr int kMaxPageTreeObjects = 1'000'000;

bool IsPagesNode(CosObj node)
{
    return NameOf(EntryOf(node, "Type")) == "Pages";
}

} // namespace

/// Its maps are keyed by object number, and remember nothing about direct objects.
class PageNumberingScope::Counter {
public:
    /// None when the parents run in a circle.
    std::optional<std::int64_t> PagesBeforePage(CosObj page, CosObj parent)
    {
        if (!IsPagesNode(parent))
            return Cos::Equal(page, parent) ? std::nullopt : std::optional(CountPages(parent));

        const std::int32_t number = Cos::ObjectNumber(parent);
        if (number == 0 || !m_pagesBeforeNode.contains(number))
            m_pagesBeforeNode[number] = PagesBeforeNode(parent);
        const std::optional<std::int64_t> before = m_pagesBeforeNode[number];
        return before ? std::optional(*before + PagesBeforeKid(parent, page)) : std::nullopt;
    }

private:
    /// How far the /Kids of one node have been walked.
    struct Walk {
        std::int32_t next = 0;
        std::int64_t pages = 0;
        std::unordered_map<std::int32_t, std::int64_t> pagesBefore;

        std::optional<std::int64_t> AdvanceTo(CosObj kids, CosObj kid)
        {
            const std::int32_t length = IsA(kids, CosType::Array) ? Cos::ArrayLength(kids) : 0;
            while (next < length) {
                const CosObj element = Cos::ArrayGet(kids, next++);
                const std::int64_t before = std::exchange(pages, pages + CountPages(element));
                pagesBefore.emplace(Cos::ObjectNumber(element), before);
                if (Cos::Equal(element, kid))
                    return before;
            }
            return std::nullopt;
        }
    };

    std::optional<std::int64_t> PagesBeforeNode(CosObj node)
    {
        std::int64_t pages = 0;
        std::unordered_set<std::int32_t> visited;
        for (CosObj parent; IsA(parent = EntryOf(node, "Parent"), CosType::Dict); node = parent) {
            if (const std::int32_t number = Cos::ObjectNumber(parent); number != 0 && !visited.insert(number).second)
                return std::nullopt;
            if (!IsPagesNode(parent))
                return pages + CountPages(parent);
            pages += PagesBeforeKid(parent, node);
        }
        return pages;
    }

    /// Within the parent; 0 when the kid is not among its kids.
    std::int64_t PagesBeforeKid(CosObj parent, CosObj kid)
    {
        Walk once;
        Walk& walk = Cos::IsIndirect(parent) ? m_walks[Cos::ObjectNumber(parent)] : once;
        const std::int32_t number = Cos::ObjectNumber(kid);
        if (const auto known = walk.pagesBefore.find(number); number != 0 && known != walk.pagesBefore.end())
            return known->second;

        const CosObj kids = EntryOf(parent, "Kids");
        std::optional<std::int64_t> before = walk.AdvanceTo(kids, kid);
        if (!before && number == 0) {
            // A direct kid may have been passed already.
            walk = {};
            before = walk.AdvanceTo(kids, kid);
        }
        return before.value_or(0);
    }

    std::unordered_map<std::int32_t, Walk> m_walks;
    std::unordered_map<std::int32_t, std::optional<std::int64_t>> m_pagesBeforeNode;
};

PageNumberingScope::PageNumberingScope() : m_counter(g_sharedCounter.lock())
{
    if (!m_counter)
        g_sharedCounter = m_counter = std::make_shared<Counter>();
}

int CountPages(CosObj node)
{
    return AttemptOr(1, [&] {
        if (!IsPagesNode(node))
            return 1;
        const CosObj count = EntryOf(node, "Count");
        return IsA(count, CosType::Integer) ? Cos::IntegerValue(count) : 0;
    });
}

std::optional<std::vector<int>> FindPathToPage(CosObj node, CosObj page)
{
    // Each step remembers the one that it came from, so that the path is made once, at the end.
    struct Step {
        CosObj node;
        int from = -1;
        int kid = 0;
    };
    std::vector<Step> steps{{node}};
    std::vector<int> pending{0};
    std::unordered_set<std::int32_t> visited;
    while (!pending.empty() && std::ssize(steps) < kMaxPageTreeObjects) {
        const int current = pending.back();
        pending.pop_back();
        const CosObj object = steps[current].node;
        if (Cos::Equal(object, page)) {
            std::vector<int> path;
            for (int at = current; steps[at].from >= 0; at = steps[at].from)
                path.push_back(steps[at].kid);
            std::ranges::reverse(path);
            return path;
        }
        const std::int32_t number = Cos::ObjectNumber(object);
        const CosObj kids = EntryOf(object, "Kids");
        if ((number != 0 && !visited.insert(number).second) || !IsA(kids, CosType::Array))
            continue;
        // Last first, so that the first kid is looked at first.
        for (std::int32_t index = Cos::ArrayLength(kids) - 1; index >= 0; --index) {
            pending.push_back(static_cast<int>(steps.size()));
            steps.push_back({Cos::ArrayGet(kids, index), current, index});
        }
    }
    return std::nullopt;
}

int GetPageNumberOfDict(CosObj page)
{
    const CosObj parent = EntryOf(page, "Parent");
    if (!IsA(parent, CosType::Dict))
        return -1;
    const std::optional<std::int64_t> before = PageNumberingScope().m_counter->PagesBeforePage(page, parent);
    const bool isPlausible = before && *before >= 0 && *before < std::numeric_limits<int>::max();
    return isPlausible ? static_cast<int>(*before) + 1 : -1;
}
