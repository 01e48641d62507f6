// The checks of a node against the document and against its ancestors, and the scope in which the document
// holds still, so that what they found is remembered.
#include "plugin/model/steady_document_scope.h"

#include "plugin/model/cos_node.h"
#include "plugin/model/scalar_nodes.h"
#include "plugin/platform/frames.h"

namespace {

/// Counts the outermost SteadyDocumentScopes; 0 while there is none.
std::uint64_t g_steadyScope = 0;
std::uint64_t g_lastSteadyDocumentScope = 0;

/// Counts the nodes that have come to show an object of another number, which outdates the checkpoints below.
std::uint64_t g_renumberings = 0;

} // namespace

SteadyDocumentScope::SteadyDocumentScope() : m_isOutermost(g_steadyScope == 0)
{
    if (m_isOutermost)
        g_steadyScope = ++g_lastSteadyDocumentScope;
}

SteadyDocumentScope::~SteadyDocumentScope()
{
    if (m_isOutermost)
        g_steadyScope = 0;
}

std::uint64_t SteadyDocumentScope::Current()
{
    return g_steadyScope;
}

bool CPDFNodeCos::IsKnownValid() const
{
    return g_steadyScope != 0 && m_validInScope == g_steadyScope;
}

bool CPDFNodeCos::IsKnownReconciled() const
{
    return g_steadyScope != 0 && m_reconciledInScope == g_steadyScope;
}

StaleCheck CPDFNodeCos::FindStaleNode()
{
    using enum StaleCheck::Status;

    // From the nearest node known to be valid, or else from the root.
    std::vector<CPDFNodeCos*> path;
    CPDFNodeCos* top = this;
    for (; top->GetParent() != nullptr && !top->IsKnownValid(); top = top->GetParent())
        path.push_back(top);

    return AttemptOr({Unverifiable}, [&]() -> StaleCheck {
        if (!top->IsKnownValid()) {
            if (!top->IsRoot() || !top->Shows(Cos::Root(top->GetCosDoc())))
                return {Unverifiable};
            top->m_validInScope = g_steadyScope;
        }
        for (CPDFNodeCos* const node : path | std::views::reverse) {
            const bool isMarker = ExactCast<CPDFNodeUnknown>(node) != nullptr;
            if (!isMarker && !node->GetParent()->ValidateChild(*node))
                return {Stale, node};
            node->m_validInScope = g_steadyScope;
        }
        return {Valid};
    });
}

bool CPDFNodeCos::IsAncestorObject(CosObj object) const
{
    const std::int32_t number = Cos::ObjectNumber(object);
    const auto showsInStretch = [&](const CPDFNodeCos* node, const CPDFNodeCos* end) {
        for (; node != end; node = node->GetParent()) {
            if (node->m_objectNumber == number && node->Shows(object))
                return true;
        }
        return false;
    };
    if (number == 0 || m_depth < 2 * kSegmentLength)
        return showsInStretch(this, nullptr);

    // Up to the nearest checkpoint node by node; from there, only into the stretches that hold the number.
    const CPDFNodeCos* checkpoint = m_depth % kSegmentLength == 0 ? this : m_checkpointAbove;
    if (showsInStretch(this, checkpoint))
        return true;
    for (; checkpoint != nullptr; checkpoint = checkpoint->m_checkpointAbove) {
        if (checkpoint->SegmentHasNumber(number) && showsInStretch(checkpoint, checkpoint->m_checkpointAbove))
            return true;
    }
    return false;
}

void CPDFNodeCos::NoteRenumbering()
{
    ++g_renumberings;
}

bool CPDFNodeCos::SegmentHasNumber(std::int32_t number) const
{
    if (!m_segment || m_segment->renumbering != g_renumberings) {
        m_segment = std::make_unique<Segment>(Segment{g_renumberings, {}});
        for (const CPDFNodeCos* node = this; node != m_checkpointAbove; node = node->GetParent())
            m_segment->numbers.insert(node->m_objectNumber);
    }
    return m_segment->numbers.contains(number);
}
