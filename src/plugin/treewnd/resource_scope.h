// Finds the nodes of what a page's content uses, by the way that the content itself finds it. The walks build
// nodes as they go, and catch up with entries that have changed since those were built.
#pragma once

#include "plugin/model/cos_node.h"

#include <span>
#include <vector>

/// The node of an entry of a dictionary or a stream; null when there is none, or no owner. For an entry that
/// refers back to an ancestor, and so has no children, it is that ancestor.
CPDFNodeCos* FindEntryNode(CPDFNodeCos* owner, const QString& key);

/// The child of a dictionary or an array that shows the object, likewise.
CPDFNodeCos* FindObjectNode(CPDFNodeCos* container, CosObj object);

/// The resources that are in force at one place in the content of a page or of an annotation.
class ResourceScope {
public:
    /// Enters the chain's streams one after the other, as far as they can be found. For an annotation the first
    /// is one of its appearances.
    ResourceScope(CPDFNodeCos& pageOrAnnot, std::span<const CosObj> chain);

    /// The node of the chain's last stream; null when it was not reached.
    CPDFNodeCos* Innermost() const { return m_innermost; }

    /// Looks in one kind of resources, such as "Font", from the innermost form outwards.
    CPDFNodeCos* Find(const QString& category, CosObj object) const;

private:
    /// The nodes whose /Resources count, outermost first.
    std::vector<NodePtr<CPDFNodeCos>> m_owners;
    NodePtr<CPDFNodeCos> m_innermost;
};
