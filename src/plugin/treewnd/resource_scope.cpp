/*
 * Walks the node tree along dictionary entries to the nodes that stand for given objects.
 * FindEntryNode and FindObjectNode compare the tree with the live document and rebuild children
 * where the two differ; both accept null and may return it, so their calls can be nested without
 * checks. ResourceScope collects the page or annotation and the nodes above it as owners of
 * resources, then adds each stream of the chain once it is found.
 */
#include "plugin/treewnd/resource_scope.h"

#include "plugin/model/document_nodes.h"
#include "plugin/util/cos_access.h"

namespace {

CPDFNodeCos* OriginalOf(CPDFNodeCos* node)
{
    if (node == nullptr || !node->IsAncestorRef())
        return node;
    CPDFNodeCos* ancestor = node->GetParent();
    // The nearest ancestor with the same object is taken; if none is found, the node itself
    // serves.
    while (ancestor != nullptr && !ancestor->Shows(node->GetCosObj()))
        ancestor = ancestor->GetParent();
    return ancestor != nullptr ? ancestor : node;
}

CPDFNodeCos* ChildShowing(const CPDFNodeCos& container, CosObj object)
{
    const auto children = container.Children();
    const auto found = std::ranges::find_if(children, [&](const CPDFNodeCos* child) { return child->Shows(object); });
    return found != children.end() ? *found : nullptr;
}

/// Under /N, /R or /D, each of which is a stream or a dictionary with one for each state.
CPDFNodeCos* FindAppearanceNode(CPDFNodeCos& annot, CosObj stream)
{
    const NodePtr appearances = FindEntryNode(&annot, "AP");
    for (const char* const key : {"N", "R", "D"}) {
        CPDFNodeCos* const appearance = FindEntryNode(appearances, key);
        if (appearance != nullptr && appearance->Shows(stream))
            return appearance;
        if (CPDFNodeCos* const state = FindObjectNode(appearance, stream))
            return state;
    }
    return nullptr;
}

} // namespace

CPDFNodeCos* FindEntryNode(CPDFNodeCos* owner, const QString& key)
{
    if (owner == nullptr)
        return nullptr;
    const CosObj value = EntryOf(owner->GetCosObj(), BytesOf(ToHostEncoding(key)));
    if (IsNull(value))
        return nullptr;

    // The children are rebuilt only when the entry is missing among them or shows an older value.
    if (const CPDFNodeCos* const known = owner->GetChild(key); known == nullptr || !known->Shows(value)) {
        // A stream's entries hang below its first child, the dictionary.
        CPDFNodeCos* const dict = owner->GetCosType() == CosType::Stream ? owner->GetChildAt(0) : owner;
        dict->BuildChildren();
    }
    return OriginalOf(owner->FindChild(key));
}

CPDFNodeCos* FindObjectNode(CPDFNodeCos* container, CosObj object)
{
    if (container == nullptr || IsNull(object)
        || (container->GetCosType() != CosType::Dict && container->GetCosType() != CosType::Array)) {
        return nullptr;
    }
    CPDFNodeCos* const known = ChildShowing(*container, object);
    if (known != nullptr && known->FindStaleNode().status == StaleCheck::Status::Valid)
        return OriginalOf(known);
    container->BuildChildren();
    return OriginalOf(ChildShowing(*container, object));
}

ResourceScope::ResourceScope(CPDFNodeCos& pageOrAnnot, std::span<const CosObj> chain)
{
    // The tree holds an annotation below its page, and a page below the nodes that it inherits from.
    for (CPDFNodeCos* node = &pageOrAnnot; node->GetParent() != nullptr; node = node->GetParent())
        m_owners.emplace_back(node);
    std::ranges::reverse(m_owners);

    bool seeksAppearance = dynamic_cast<CPDFNodeAnnot*>(&pageOrAnnot) != nullptr;
    for (const CosObj object : chain) {
        if (!IsA(object, CosType::Stream))
            continue;
        // For an annotation the first stream is sought among its appearances, and exchange then
        // clears the flag. Later ones are looked up as XObjects of the owners entered so far.
        m_innermost =
            std::exchange(seeksAppearance, false) ? FindAppearanceNode(pageOrAnnot, object) : Find("XObject", object);
        // The owners found until then stay in use, while Innermost gives null.
        if (!m_innermost)
            return;
        m_owners.push_back(m_innermost);
    }
}

CPDFNodeCos* ResourceScope::Find(const QString& category, CosObj object) const
{
    for (CPDFNodeCos* const owner : m_owners | std::views::reverse) {
        // An owner without the category gives null at one of the inner calls, and the search goes
        // on outwards.
        if (CPDFNodeCos* const found =
                FindObjectNode(FindEntryNode(FindEntryNode(owner, "Resources"), category), object))
            return found;
    }
    return nullptr;
}
