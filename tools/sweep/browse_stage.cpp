/*
 * Walks the document's tree while the session has time: it selects each node it comes to, expands
 * it unless it is a leaf, and draws it if it can be drawn. Selecting and expanding must succeed,
 * whereas a drawing that does not appear is reported as passed over. Browsing must leave the
 * document unmodified, which is checked at the end.
 */
#include "plugin/treewnd/controls/info_pane.h"
#include "plugin/treewnd/tree_window.h"
#include "stages.h"
#include "tree_walk.h"

#include <unordered_set>

namespace {

void Select(Session& session, const TreeDriver& tree, const NodePtr<CPDFNodeCos>& node)
{
    tree.Select(*node);
    session.Settle();
    Check(node && tree.Window().GetSelected() == node, "The node is not selected. " + session.Alerts());
    // An empty pane is accepted only when an alert was raised.
    Check(!tree.Pane().Text().document()->isEmpty() || !session.Alerts().isEmpty(), "The pane tells nothing of it");
    Report(Topic::Done, "nodes selected");
}

void Expand(const TreeDriver& tree, CPDFNodeCos& node)
{
    tree.Expand(node);
    Check(node.GetChildCount() == 0 || node.IsExpanded(), "The node is not expanded");
    Report(Topic::Done, "nodes expanded");
}

void Draw(Session& session, const TreeDriver& tree, CPDFNodeCos& node)
{
    session.Step("draw " + PlaceOf(node));
    tree.RunCommand(node, {"Draw Node"});
    if (!tree.Pane().IsImageMode())
        Report(Topic::PassedOver, "drawing a node: it has no box, or is damaged");
    else if (tree.Pane().Picture().GetImage().isNull())
        Report(Topic::PassedOver, "drawing a node: it is too large");
    else
        Report(Topic::Done, "nodes drawn");
}

} // namespace

void BrowseStage(Session& session)
{
    session.Step("show the tree");
    const TreeDriver tree = session.Tree();
    TreeWalk walk(*tree.Window().GetRoot());
    std::unordered_set<std::int32_t> drawn;
    for (CPDFNodeCos* node = nullptr; (node = walk.Next()) != nullptr && session.HasTime();) {
        session.Step("select " + PlaceOf(*node));
        Select(session, tree, node);
        if (!node->IsLeaf())
            Expand(tree, *node);
        // Several nodes can lead to one object; its number is kept, so that it is drawn once.
        if (node->CanDraw() && drawn.insert(Cos::ObjectNumber(node->GetCosObj())).second)
            Draw(session, tree, *node);
    }
    session.CheckUnmodified();
}
