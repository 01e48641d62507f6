// The Doc-to-Tree finders, by which the inspector reaches the node of what it has hit.
#include "plugin/model/document_nodes.h"
#include "plugin/model/page_tree.h"
#include "plugin/treewnd/resource_scope.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/modified_flags.h"
#include "plugin/util/text.h"

namespace {

/// Nothing is drawn by an annotation but through an appearance.
bool IsOutsideAppearance(CPDFNodeCos& owner, const ResourceScope& scope)
{
    // A page has resources of its own, so an empty chain is fine there. For an annotation, a null
    // Innermost means that no appearance form was reached, and FindResource then answers null.
    return ExactCast<CPDFNodeAnnot>(&owner) != nullptr && scope.Innermost() == nullptr;
}

/// Where the tree shows the page: by the counts of the page tree, as it is meant to be read, or else wherever its
/// /Kids lead to the very dictionary.
CPDFNodeCos* FindNodeOfPage(CPDFNodeCos& root, int pageIndex, CosObj page)
{
    CPDFNodeCos* const pages = FindEntryNode(&root, "Pages");
    if (auto* const tree = ExactCast<CPDFNodePages>(pages)) {
        // The counts in a file can be wrong and lead to another page, so the node is taken only if
        // it shows this very page. Otherwise the search by /Kids follows.
        if (CPDFNodeCos* const counted = tree->FindPageChild(0, pageIndex); counted != nullptr && counted->Shows(page))
            return counted;
    }
    // The path holds an element index for each /Kids array on the way down. For {2, 0} the loop
    // goes from Pages to Kids, [2], Kids and [0].
    const std::optional<std::vector<int>> path = FindPathToPage(EntryOf(root.GetCosObj(), "Pages"), page);
    if (!path)
        return nullptr;
    CPDFNodeCos* node = pages;
    for (const int kid : *path) {
        // After a failed step `node` is null for the remaining rounds, so FindEntryNode has to
        // accept a null node.
        CPDFNodeCos* const kids = FindEntryNode(node, "Kids");
        node = kids != nullptr && kids->GetCosType() == CosType::Array ? kids->GetChild(QString("[%1]").arg(kid))
                                                                       : nullptr;
    }
    // The path was found in the document but walked in the tree, so the node reached is compared
    // with the page once more.
    return node != nullptr && node->Shows(page) ? node : nullptr;
}

} // namespace

// The node is selected and expanded only when both flags are set; with one of them alone it is
// merely found.
CPDFNodeCos* CPDFVKView::FindPageNode(int pageIndex, bool select, bool expand)
{
    const NodePtr page = RunFinder(m_pRoot.get(), select && expand, [&](CPDFNodeCos& root) {
        // Looked up inside the search, so that it runs within the scopes that RunFinder sets up.
        const CosObj shown = PDModel::PageObjectAt(m_pDoc, pageIndex);
        return IsNull(shown) ? nullptr : FindNodeOfPage(root, pageIndex, shown);
    });
    if (page && select && expand)
        page->Expand();
    return page;
}

QString BelowTreeMessage(const QString& subject)
{
    return Format("Cannot Find %s: it lies deeper than the tree window shows, which is %s.", subject,
                  CPDFNodeCos::MaxDepthText());
}

// Meant for a page that FindPageNode did not find. It searches the document itself, without the
// tree, to tell a page that lies too deep from one that /Kids do not lead to.
QString CPDFVKView::WhyPageHasNoNode(int pageIndex)
{
    const CosObj page = PDModel::PageObjectAt(m_pDoc, pageIndex);
    const std::optional<std::vector<int>> path =
        IsNull(page) ? std::nullopt : FindPathToPage(EntryOf(m_pRoot->GetCosObj(), "Pages"), page);
    // Each step down is a /Kids array and one of its elements, below the catalog's /Pages.
    if (path && 1 + 2 * std::ssize(*path) > CPDFNodeCos::kMaxDepth)
        return BelowTreeMessage("Page Object");
    return "Cannot Find Page Object: the document's page tree does not lead to this page";
}

// A null page needs no test by the caller: RunFinder answers null without running the search.
CPDFNodeCos* CPDFVKView::FindAnnotNode(CPDFNodeCos* page, Annot annot, bool select)
{
    return RunFinder(page, select, [&](CPDFNodeCos& node) {
        return FindObjectNode(FindEntryNode(&node, "Annots"), PDModel::CosObjOfAnnot(annot));
    });
}

// Without `select` a null start is handed over, so nothing is searched and the answer is null.
CPDFNodeCos* CPDFVKView::FindPageContentsNode(CPDFNodeCos* page, bool select)
{
    return RunFinder(select ? page : nullptr, select, [](CPDFNodeCos& node) {
        CPDFNodeCos* const contents = FindEntryNode(&node, "Contents");
        // Page contents are a stream or an array of streams. A missing entry counts as Null and is
        // turned down with the other types.
        const CosType type = contents != nullptr ? contents->GetCosType() : CosType::Null;
        return type == CosType::Array || type == CosType::Stream ? contents : nullptr;
    });
}

CPDFNodeCos* CPDFVKView::FindStreamDictEntryNode(CPDFNodeCos* stream, const QString& key, bool select)
{
    return RunFinder(stream, select, [&](CPDFNodeCos& node) {
        return node.GetCosType() == CosType::Stream ? FindEntryNode(&node, key) : nullptr;
    });
}

CPDFNodeCos* CPDFVKView::FindPageXObjectNode(CPDFNodeCos* page, Chain chain, bool select)
{
    return FindXObject(page, chain, select);
}

CPDFNodeCos* CPDFVKView::FindAnnotXObjectNode(CPDFNodeCos* annot, Chain chain, bool select)
{
    return FindXObject(annot, chain, select);
}

// The page and annotation variants share one search. Their difference is made in FindResource, by
// the type of the owner node and not by the function called.
CPDFNodeCos* CPDFVKView::FindPageFontNode(CPDFNodeCos* page, Chain chain, CosObj font, bool select)
{
    return FindResource(page, chain, "Font", font, select);
}

CPDFNodeCos* CPDFVKView::FindAnnotFontNode(CPDFNodeCos* annot, Chain chain, CosObj font, bool select)
{
    return FindResource(annot, chain, "Font", font, select);
}

CPDFNodeCos* CPDFVKView::FindPageColorSpaceNode(CPDFNodeCos* page, Chain chain, CosObj colorSpace, bool select)
{
    return FindResource(page, chain, "ColorSpace", colorSpace, select);
}

CPDFNodeCos* CPDFVKView::FindAnnotColorSpaceNode(CPDFNodeCos* annot, Chain chain, CosObj colorSpace, bool select)
{
    return FindResource(annot, chain, "ColorSpace", colorSpace, select);
}

CPDFNodeCos* CPDFVKView::FindPageExtGStateNode(CPDFNodeCos* page, Chain chain, CosObj extGState, bool select)
{
    return FindResource(page, chain, "ExtGState", extGState, select);
}

CPDFNodeCos* CPDFVKView::FindAnnotExtGStateNode(CPDFNodeCos* annot, Chain chain, CosObj extGState, bool select)
{
    return FindResource(annot, chain, "ExtGState", extGState, select);
}

CPDFNodeCos* CPDFVKView::FindPagePatternNode(CPDFNodeCos* page, Chain chain, CosObj pattern, bool select)
{
    return FindResource(page, chain, "Pattern", pattern, select);
}

CPDFNodeCos* CPDFVKView::FindAnnotPatternNode(CPDFNodeCos* annot, Chain chain, CosObj pattern, bool select)
{
    return FindResource(annot, chain, "Pattern", pattern, select);
}

CPDFNodeCos* CPDFVKView::FindPageShadingNode(CPDFNodeCos* page, Chain chain, CosObj pattern, bool select)
{
    return FindShading(page, chain, pattern, select);
}

CPDFNodeCos* CPDFVKView::FindAnnotShadingNode(CPDFNodeCos* annot, Chain chain, CosObj pattern, bool select)
{
    return FindShading(annot, chain, pattern, select);
}

// The frame around the finders' searches: the bracket and the checks stay in force through the
// search, the selecting and the following of the current item. Give it a null start and it does
// nothing, which lets one finder's failure be passed to the next.
CPDFNodeCos* CPDFVKView::RunFinder(CPDFNodeCos* start, bool select,
                                   const std::function<CPDFNodeCos*(CPDFNodeCos&)>& search)
{
    if (start == nullptr)
        return nullptr;
    const ModifiedFlagsBracket bracket(m_pDoc);
    const SteadyDocumentScope checks;
    // Held as a NodePtr, because ShowNode and FollowCurrentItem run before the return; if the node
    // goes away meanwhile, the caller gets null.
    const NodePtr found = search(*start);
    // Also called when nothing was found, so ShowNode has to accept null.
    if (select)
        ShowNode(found);
    FollowCurrentItem();
    return found;
}

// The chain leads through nested forms, and the node wanted is the last one it reaches.
CPDFNodeCos* CPDFVKView::FindXObject(CPDFNodeCos* owner, Chain chain, bool select)
{
    return RunFinder(owner, select, [&](CPDFNodeCos& node) { return ResourceScope(node, chain).Innermost(); });
}

CPDFNodeCos* CPDFVKView::FindResource(CPDFNodeCos* owner, Chain chain, const QString& category, CosObj object,
                                      bool select)
{
    return RunFinder(owner, select, [&](CPDFNodeCos& node) {
        const ResourceScope scope(node, chain);
        return IsOutsideAppearance(node, scope) ? nullptr : scope.Find(category, object);
    });
}

// The last link of the chain is the shading itself and the links before it are the forms around
// it. For {form, shading}, the shading is looked for in the resources of the form. If it is not
// named there, it is reached through the pattern's /Shading entry.
CPDFNodeCos* CPDFVKView::FindShading(CPDFNodeCos* owner, Chain chain, CosObj pattern, bool select)
{
    // An empty chain has no last link, and size() - 1 would wrap around.
    if (chain.empty())
        return nullptr;
    const Chain forms = chain.first(chain.size() - 1);
    if (CPDFNodeCos* const named = FindResource(owner, forms, "Shading", chain.back(), select))
        return named;
    // The pattern is found with `select` off, because only the shading below it is to be selected.
    // A missing pattern comes in as a null start and gives null.
    return RunFinder(FindResource(owner, forms, "Pattern", pattern, false), select,
                     [](CPDFNodeCos& node) { return FindEntryNode(&node, "Shading"); });
}
