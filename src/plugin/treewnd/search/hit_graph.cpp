/*
 * Walks the containers below the start with a queue and records the entries that match or lead on.
 * For each entry, SearchObject asks the matcher for a hit and Reach for a target, and an entry
 * with neither leaves no link. Containers are numbered as they enter the queue and read in that
 * same order, so the runs of links line up with the indexes. An indirect container is known by its
 * object number and enters the queue once, which is what ends the walk in a document with cycles.
 */
#include "plugin/treewnd/search/hit_graph.h"

#include "plugin/treewnd/search/object_matcher.h"
#include "plugin/util/cos_access.h"

#include <queue>

namespace {

using Index = HitGraph::Index;
using Link = HitGraph::Link;

// Looked up in the start object only; deeper down, the same keys are ordinary entries.
constexpr std::pair<std::string_view, SearchFlag> kAreas[] = {{"Pages", SEARCH_PAGE_TREE},
                                                              {"Names", SEARCH_NAME_TREE},
                                                              {"AcroForm", SEARCH_ACROFORM},
                                                              {"StructTreeRoot", SEARCH_STRUCT_TREE},
                                                              {"Outlines", SEARCH_OUTLINES}};

/// Goes breadth first, so a container is first met at its least depth: the depth limit hides nothing that a
/// shorter path reaches.
class GraphBuilder {
public:
    GraphBuilder(const SearchQuery& query, const SearchStart& start, ObjectMatcher& matcher)
        : m_query(query), m_start(start), m_matcher(matcher)
    {
    }

    // Can be called once, as it moves the graph out of the builder.
    HitGraph Build() &&;

private:
    struct Container {
        CosObj object;
        CosType type;
        int level;
    };

    void ReadEntries();
    void OnDictEntry(PathStep::Kind kind, CosObj key, CosObj value);
    bool IsSkipped(std::string_view key) const;
    void SearchObject(Link link, CosObj object);
    void Reach(Link& link, CosObj object, CosType type);

    bool IsUnique() const { return m_query.flags.testFlag(SEARCH_UNIQUE_PARENTS); }
    // With unique parents, one hit settles a container. The callers test this before they ask the
    // matcher, which also spares reading further streams for nothing.
    bool TakesHit() const { return !m_currentHasHit || !IsUnique(); }

    const SearchQuery& m_query;
    const SearchStart& m_start;
    ObjectMatcher& m_matcher;

    HitGraph m_graph;
    QHash<std::int32_t, Index> m_indexOfNumber; ///< kNone for an ancestor.
    // The index that the next container to be queued will get.
    Index m_reached = 0;
    std::queue<Container> m_unread;
    // Its level is 0 until the first container is taken from the queue, which puts the start at
    // level 1.
    Container m_current{};
    bool m_currentHasHit = false;
};

HitGraph GraphBuilder::Build() &&
{
    // A link to an ancestor finds kNone here and so gets no target, which keeps paths from turning
    // back above the start.
    for (const std::int32_t number : m_start.ancestors)
        m_indexOfNumber.insert(number, HitGraph::kNone);
    // This link is thrown away. The call matters for what it does besides: it queues the start as
    // container 0, or nothing if the start is not entered.
    Link toStart{};
    Reach(toStart, m_start.object, Cos::TypeOf(m_start.object));
    // The start is on every path, and so an ancestor of all the rest.
    m_indexOfNumber.insert(Cos::ObjectNumber(m_start.object), HitGraph::kNone);

    for (; !m_unread.empty(); m_unread.pop()) {
        m_current = m_unread.front();
        m_currentHasHit = false;
        ReadEntries();
        // The end of this container's links is the beginning of the next one's. Three containers
        // with 3, 0 and 2 links give 0, 3, 3, 5, so the second has an empty range.
        m_graph.firstLinks.push_back(static_cast<Index>(m_graph.links.size()));
    }
    return std::move(m_graph);
}

void GraphBuilder::ReadEntries()
{
    if (m_current.type == CosType::Array) {
        int index = 0;
        // The index counts the elements that leave no link too, so it remains the position in the
        // array.
        ForEachEntry(m_current.object,
                     [&](CosObj element, CosObj) { SearchObject({PathStep::ToElement(index++)}, element); });
        return;
    }
    // A search may start at the dictionary of a stream, whose entries are then written as those of
    // the stream.
    const bool ofStream = m_current.type == CosType::Stream || (m_current.level == 1 && m_start.isStreamDict);
    const PathStep::Kind kind = ofStream ? PathStep::Kind::StreamEntry : PathStep::Kind::DictEntry;
    ForEachEntry(DictOf(m_current.object), [&](CosObj key, CosObj value) { OnDictEntry(kind, key, value); });
}

void GraphBuilder::OnDictEntry(PathStep::Kind kind, CosObj key, CosObj value)
{
    const Atom atom = Cos::NameValue(key);
    const std::string_view text = Core::AtomText(atom);
    if (IsSkipped(text))
        return;

    Link link{PathStep::ToEntry(kind, atom)};
    if (TakesHit() && m_matcher.MatchesKey(text)) {
        ++link.hits;
        m_currentHasHit = true;
    }
    SearchObject(link, value);
}

bool GraphBuilder::IsSkipped(std::string_view key) const
{
    // Applies at every level, unlike the areas below. The prefix also covers longer keys such as
    // ParentTree.
    if (key == "P" || key.starts_with("Parent"))
        return !(m_query.flags & SEARCH_PARENT_LINKS);
    return m_current.level == 1 && std::ranges::any_of(kAreas, [&](const auto& area) {
               return key == area.first && !(m_query.flags & area.second);
           });
}

void GraphBuilder::SearchObject(Link link, CosObj object)
{
    const CosType type = Cos::TypeOf(object);
    // Matching does not depend on Reach, so an object that lies too deep to enter, or was entered
    // before, can still be a hit.
    if (TakesHit() && m_matcher.Matches(object, type)) {
        ++link.hits;
        m_currentHasHit = true;
    }
    Reach(link, object, type);
    if (link.hits > 0 || link.target != HitGraph::kNone)
        m_graph.links.push_back(link);
}

/// Makes the object the link's target, if it is a container that the search enters from here.
void GraphBuilder::Reach(Link& link, CosObj object, CosType type)
{
    // With a maxDepth of 3, containers at levels 1 and 2 are read. One at level 3 is not, though
    // it can match as an entry of its parent. A maxDepth of 0 sets no limit.
    const int level = m_current.level + 1;
    const bool isContainer = type == CosType::Dict || type == CosType::Array || type == CosType::Stream;
    if (!isContainer || (m_query.maxDepth > 0 && level >= m_query.maxDepth))
        return;

    // Number 0 means a direct object, which sits in one place only and needs no lookup.
    if (const std::int32_t number = Cos::ObjectNumber(object); number != 0) {
        if (const auto known = m_indexOfNumber.constFind(number); known != m_indexOfNumber.cend()) {
            link.target = IsUnique() ? HitGraph::kNone : *known;
            link.isDetour = link.target != HitGraph::kNone;
            return;
        }
        // Entered before the container is read, so that a second reference to it, even from
        // itself, finds it known.
        m_indexOfNumber.insert(number, m_reached);
    }
    link.target = m_reached++;
    m_unread.push({object, type, level});
}

} // namespace

HitGraph BuildHitGraph(const SearchQuery& query, const SearchStart& start, ObjectMatcher& matcher)
{
    return GraphBuilder(query, start, matcher).Build();
}
