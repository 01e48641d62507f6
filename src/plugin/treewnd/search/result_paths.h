// The routes from the catalog to what a search found.
#pragma once

#include "hostapi/core.h"

#include <QString>

#include <deque>
#include <functional>
#include <span>
#include <vector>

class CPDFNodeCos;

/// From a container to one of its entries.
struct PathStep {
    enum class Kind : std::uint8_t { DictEntry, StreamEntry, Element };

    static PathStep ToEntry(Kind kind, Atom key) { return {kind, static_cast<std::uint32_t>(key)}; }
    static PathStep ToElement(int index) { return {Kind::Element, static_cast<std::uint32_t>(index)}; }

    Atom Key() const { return static_cast<Atom>(keyOrIndex); }
    int Index() const { return static_cast<int>(keyOrIndex); }
    /// "/Key", "~Key" or "[3]"
    QString Text() const;

    Kind kind;
    std::uint32_t keyOrIndex;
};

using ResultPath = std::vector<PathStep>;

/// A list of paths that share their common beginnings, so that depth costs memory only once.
class ResultPaths {
public:
    /// A path, listed or not.
    using Route = std::uint32_t;
    static constexpr Route kCatalog = 0;

    Route Extend(Route route, PathStep step);
    void Append(Route route) { m_listed.push_back(route); }

    int Count() const { return static_cast<int>(m_listed.size()); }
    ResultPath PathAt(int index) const;
    /// Such as "//Pages/Kids[0]/Contents~Length". It is only for reading: a key may hold any of the separators.
    QString TextAt(int index) const;
    /// The text whose steps measure most; empty when there is none.
    QString WidestText(const std::function<double(const QString&)>& measure) const;

private:
    struct Extension {
        Route from;
        PathStep step;
    };

    std::deque<Extension> m_extensions{1}; ///< By route. That of kCatalog means nothing.
    std::vector<Route> m_listed;
};

/// The path of a node of a tree. That of a stream's "Attributes" is the stream's.
ResultPath PathOfNode(const CPDFNodeCos& node);

/// Where a path leads in the tree.
struct PathEnd {
    /// The node at the end of the path, or the first ancestor reference on it, which the tree does not follow. Null
    /// when the document no longer has such a path.
    CPDFNodeCos* node = nullptr;
    /// The path goes on below the deepest row that the tree shows, and the node is that row.
    bool isBelowTree = false;
};

/// Builds children on the way.
PathEnd FindNodeByPath(CPDFNodeCos& root, std::span<const PathStep> path);
