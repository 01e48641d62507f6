/*
 * Keeps paths as chains in which a route names the route it extends and one further step, and
 * translates between paths and nodes of the tree. PathOfNode climbs from a node to the root, while
 * FindNodeByPath descends and builds children as it goes. Both allow for streams, whose entries
 * hang below the stream's first child in the tree but are a single step in a path.
 */
#include "plugin/treewnd/search/result_paths.h"

#include "plugin/model/cos_node.h"
#include "plugin/platform/host_text.h"

#include <QHash>

namespace {

using Kind = PathStep::Kind;

CosType ContainerTypeFor(Kind kind)
{
    switch (kind) {
    case Kind::DictEntry: return CosType::Dict;
    case Kind::StreamEntry: return CosType::Stream;
    case Kind::Element: break;
    }
    return CosType::Array;
}

CPDFNodeCos* FollowStep(CPDFNodeCos& node, PathStep step)
{
    // The document may have changed since the search, so a container of another type ends the path
    // here.
    if (node.GetCosType() != ContainerTypeFor(step.kind) || !node.EnsureChildren())
        return nullptr;

    CPDFNodeCos& holder = step.kind == Kind::StreamEntry ? *node.GetChildAt(0) : node;
    const bool isElement = step.kind == Kind::Element;
    // Nodes of elements are named like the text of their step, "[3]", but those of entries by the
    // bare key, without its separator.
    const QString key = isElement ? step.Text() : TextOf(step.Key());
    const CosObj value =
        isElement ? Cos::ArrayGet(holder.GetCosObj(), step.Index()) : Cos::DictGet(holder.GetCosObj(), step.Key());
    // A child of the right name is not enough: it must still show the value that the container
    // holds now.
    if (CPDFNodeCos* const child = holder.GetChild(key); child != nullptr && child->Shows(value))
        return child;

    // The object may have been changed through another of its nodes.
    holder.BuildChildren();
    return holder.FindChild(key);
}

} // namespace

QString PathStep::Text() const
{
    if (kind == Kind::Element)
        return QLatin1StringView("[%1]").arg(QString::number(Index()));
    return (kind == Kind::StreamEntry ? u'~' : u'/') + TextOf(Key());
}

ResultPaths::Route ResultPaths::Extend(Route route, PathStep step)
{
    // The route must be kCatalog or one returned earlier. A new route is thus greater than the one
    // it extends, which PathAt needs to come to an end and WidestText to finish in one pass.
    m_extensions.push_back({route, step});
    return static_cast<Route>(m_extensions.size() - 1);
}

ResultPath ResultPaths::PathAt(int index) const
{
    ResultPath path;
    // Collects the steps from last to first, hence the reversal. The index is not checked against
    // Count().
    for (Route route = m_listed[index]; route != kCatalog; route = m_extensions[route].from)
        path.push_back(m_extensions[route].step);
    std::ranges::reverse(path);
    return path;
}

QString ResultPaths::TextAt(int index) const
{
    // Stands for the catalog, and the first step adds its own separator, so the text begins with
    // two.
    QString text = "/";
    for (const PathStep step : PathAt(index))
        text += step.Text();
    return text;
}

QString ResultPaths::WidestText(const std::function<double(const QString&)>& measure) const
{
    if (m_listed.empty())
        return {};

    // Each distinct step is measured once, however many paths contain it.
    QHash<std::pair<int, std::uint32_t>, double> stepWidths;
    std::vector<double> widths{0};
    // The route before is already summed up when its extension comes. Steps of 40 and then 25 give
    // widths of 0, 40 and 65. The slash at the front is left out, being the same for all.
    for (const auto& [from, step] : m_extensions | std::views::drop(1)) {
        double& stepWidth = stepWidths[{static_cast<int>(step.kind), step.keyOrIndex}];
        // A zero means not measured yet; a step that really has no width is merely measured again.
        if (stepWidth == 0)
            stepWidth = measure(step.Text());
        widths.push_back(widths[from] + stepWidth);
    }
    const auto widest = std::ranges::max_element(m_listed, {}, [&](Route route) { return widths[route]; });
    return TextAt(static_cast<int>(widest - m_listed.begin()));
}

ResultPath PathOfNode(const CPDFNodeCos& node)
{
    ResultPath path;
    // The root has no parent and gives an empty path. From the Length of a stream, the first climb
    // adds a dictionary entry, and the next one, from dictionary to stream, adds no step but turns
    // that entry into a stream entry.
    for (const CPDFNodeCos* child = &node; const CPDFNodeCos* parent = child->GetParent(); child = parent) {
        if (parent->GetCosType() == CosType::Array)
            path.push_back(PathStep::ToElement(parent->GetChildIndex(child)));
        else if (parent->GetCosType() == CosType::Dict)
            path.push_back(PathStep::ToEntry(Kind::DictEntry, AtomOf(child->GetName())));
        else if (!path.empty())
            path.back().kind = Kind::StreamEntry;
    }
    std::ranges::reverse(path);
    return path;
}

PathEnd FindNodeByPath(CPDFNodeCos& root, std::span<const PathStep> path)
{
    CPDFNodeCos* node = &root;
    for (const PathStep step : path) {
        // Null means that the last step led nowhere, and it is returned as it is.
        if (node == nullptr || node->IsAncestorRef())
            break;
        // Has to come before the step is followed, because the only child to be had at this depth
        // is the marker.
        if (node->IsAtMaxDepth() && node->EnsureChildren())
            return {node->GetChildAt(0), true}; // The marker that says so.
        node = FollowStep(*node, step);
    }
    // An empty path ends at the root itself.
    return {node};
}
