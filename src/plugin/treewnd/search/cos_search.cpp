/*
 * Lists paths to the objects that match a query below a start object. Search has BuildHitGraph do
 * the matching; from then on the graph's containers and links are walked, not the document.
 * PathLister measures how far each container is from a hit, then walks depth first with a stack of
 * visits, once for the shortest paths and once for those with a detour, which come after them and
 * are bounded in number. Routes in ResultPaths extend one another, so paths share their
 * beginnings.
 */
#include "plugin/treewnd/search/cos_search.h"

#include "plugin/model/cos_node.h"
#include "plugin/treewnd/search/hit_graph.h"
#include "plugin/treewnd/search/object_matcher.h"

#include <queue>

namespace {

using Index = HitGraph::Index;
using Link = HitGraph::Link;
using Route = ResultPaths::Route;

// Links between pages make the number of paths grow exponentially.
constexpr int kMaxOtherPaths = 100'000;
// A walk can pass through many containers without listing a path, since the measured steps take no
// account of containers already on the path. This bounds it.
constexpr std::size_t kMaxOtherSteps = 3'000'000;

/// For each container, the fewest steps to a hit; kNone for a dead end, from which no path at all leads to one.
std::vector<Index> MeasureStepsToHit(const HitGraph& graph)
{
    // Works backwards from the containers with hits, breadth first, so the first count a container
    // gets is its smallest. If A leads to B and B to C, which has a hit, they get 3, 2 and 1.
    std::vector<Index> steps(graph.ContainerCount(), HitGraph::kNone);
    std::vector<std::pair<Index, Index>> waysIn; // Target and source.
    std::queue<Index> measured;
    const auto measure = [&](Index container, Index count) {
        if (steps[container] == HitGraph::kNone) {
            steps[container] = count;
            measured.push(container);
        }
    };

    for (Index container = 0; container < graph.ContainerCount(); ++container) {
        for (Index link = graph.firstLinks[container]; link < graph.firstLinks[container + 1]; ++link) {
            if (graph.links[link].hits > 0)
                measure(container, 1);
            waysIn.emplace_back(graph.links[link].target, container);
        }
    }
    std::ranges::sort(waysIn);
    for (; !measured.empty(); measured.pop()) {
        const Index target = measured.front();
        for (const auto& way : std::ranges::equal_range(waysIn, target, {}, &std::pair<Index, Index>::first))
            measure(way.second, steps[target] + 1);
    }
    return steps;
}

/// Walks a graph that has hits depth first, and lists the paths to them. No path enters a container twice.
class PathLister {
public:
    PathLister(const HitGraph& graph, int maxDepth, ResultPaths& paths, Route start)
        : m_graph(graph), m_stepsToHit(MeasureStepsToHit(graph)), m_maxLevel(maxDepth > 0 ? maxDepth : kAnyLevel),
          m_paths(paths), m_start(start), m_isOnPath(graph.ContainerCount())
    {
    }

    void ListShortestPaths();
    /// False when it stopped at its bounds.
    bool ListOtherPaths();

private:
    static constexpr std::size_t kAnyLevel = HitGraph::kNone;

    enum class Paths { Shortest, Other };

    struct Visit {
        Index container;
        Index nextLink;
        PathStep step; ///< That led here.
        bool tookDetour; ///< Here or above.
    };

    void Enter(Index container, PathStep step, bool tookDetour);
    void Advance(Paths wanted);
    bool LeadsToHit(const Link& link) const;
    void ListHits(const Link& link);

    const HitGraph& m_graph;
    const std::vector<Index> m_stepsToHit;
    const std::size_t m_maxLevel;
    ResultPaths& m_paths;
    const Route m_start;

    std::vector<Visit> m_visits;
    std::vector<Route> m_routes; ///< Of the visits, as far down as a hit has needed them.
    std::vector<bool> m_isOnPath;
};

void PathLister::ListShortestPaths()
{
    Enter(HitGraph::kStart, {}, false);
    while (!m_visits.empty())
        Advance(Paths::Shortest);
}

bool PathLister::ListOtherPaths()
{
    const int maxCount = m_paths.Count() + kMaxOtherPaths;
    // Going over the shortest paths once more is free.
    std::size_t stepsLeft = m_graph.links.size() + m_graph.ContainerCount() + kMaxOtherSteps;
    // The first walk has left the visits, routes and path marks empty, so this one starts afresh.
    // If it stops at a bound they stay filled, and the lister cannot be used again.
    Enter(HitGraph::kStart, {}, false);
    while (!m_visits.empty() && stepsLeft-- > 0 && m_paths.Count() < maxCount)
        Advance(Paths::Other);
    return m_visits.empty();
}

void PathLister::Enter(Index container, PathStep step, bool tookDetour)
{
    m_visits.push_back({container, m_graph.firstLinks[container], step, tookDetour});
    m_isOnPath[container] = true;
}

/// Takes the next link of the innermost container, or leaves it.
void PathLister::Advance(Paths wanted)
{
    Visit& visit = m_visits.back();
    if (visit.nextLink == m_graph.firstLinks[visit.container + 1]) {
        m_isOnPath[visit.container] = false;
        m_visits.pop_back();
        m_routes.resize(std::min(m_routes.size(), m_visits.size()));
        return;
    }

    const Link& link = m_graph.links[visit.nextLink++];
    // Without a detour the hit was already listed by the first walk.
    if (link.hits > 0 && (wanted == Paths::Shortest || visit.tookDetour))
        ListHits(link);
    // Must come last: Enter pushes to m_visits, which can leave the reference visit dangling.
    if ((wanted == Paths::Other || !link.isDetour) && LeadsToHit(link))
        Enter(link.target, link.step, visit.tookDetour || link.isDetour);
}

bool PathLister::LeadsToHit(const Link& link) const
{
    if (link.target == HitGraph::kNone || m_isOnPath[link.target])
        return false;
    const std::size_t targetLevel = m_visits.size() + 1;
    // With a limit of 3, a container at level 2 is entered if its hit is one step away, but not if
    // it is two. A dead end's kNone plus a level exceeds even kAnyLevel, so it is refused without
    // a limit too.
    return targetLevel + m_stepsToHit[link.target] <= m_maxLevel;
}

void PathLister::ListHits(const Link& link)
{
    if (m_routes.empty())
        m_routes.push_back(m_start);
    // Routes are made only when a hit needs them, so that fruitless walks add none. With 2 routes
    // and 4 visits, the steps of visits 2 and 3, counted from 0, are added.
    while (m_routes.size() < m_visits.size())
        m_routes.push_back(m_paths.Extend(m_routes.back(), m_visits[m_routes.size()].step));

    const Route route = m_paths.Extend(m_routes.back(), link.step);
    for (int hit = 0; hit < link.hits; ++hit)
        m_paths.Append(route);
}

} // namespace

SearchResults CCosSearch::Search(const SearchStart& start) const
{
    SearchResults results;
    Route startRoute = ResultPaths::kCatalog;
    for (const PathStep step : start.path)
        startRoute = results.paths.Extend(startRoute, step);

    ObjectMatcher matcher(m_query);
    if (matcher.Matches(start.object, Cos::TypeOf(start.object)))
        results.paths.Append(startRoute);
    const HitGraph graph = BuildHitGraph(m_query, start, matcher);
    // The graph is built with this matcher, so this has to be read afterwards.
    results.skippedStreams = matcher.SkippedStreams();

    if (std::ranges::any_of(graph.links, &Link::hits)) {
        PathLister lister(graph, m_query.maxDepth, results.paths, startRoute);
        lister.ListShortestPaths();
        // Without detours a second walk would list nothing new, and the search counts as complete.
        results.stopped = std::ranges::any_of(graph.links, &Link::isDetour) && !lister.ListOtherPaths();
    }
    return results;
}

SearchStart BuildSearchStartPath(const CPDFNodeCos& node)
{
    const CPDFNodeCos* const parent = node.GetParent();
    SearchStart start{.object = node.GetCosObj(),
                      .path = PathOfNode(node),
                      .ancestors = {},
                      .isStreamDict = parent != nullptr && parent->GetCosType() == CosType::Stream};
    for (const CPDFNodeCos* ancestor = parent; ancestor != nullptr; ancestor = ancestor->GetParent()) {
        // Direct ancestors have no object number. The list runs from the parent outwards and
        // leaves out the node itself.
        if (ancestor->IsIndirect())
            start.ancestors.push_back(Cos::ObjectNumber(ancestor->GetCosObj()));
    }
    return start;
}
