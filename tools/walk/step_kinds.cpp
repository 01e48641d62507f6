/*
 * Holds the table from which the walk draws its next step, and hands it out as a span.
 */
#include "steps.h"

namespace {

// The weights add up to 115, so "expand" with its 12 comes about once in ten steps. ReopenDocument
// has to stay in the table: Walk::ChooseKind looks it up by its function and dereferences what it
// finds.
constexpr StepKind kSteps[] = {
    {"expand", 12, &ExpandNode},
    {"collapse", 2, &CollapseNode},
    {"select", 12, &SelectNode},
    {"arrow keys in the tree", 3, &MoveInTree},
    {"edit", 10, &EditNode},
    {"edit a stream", 3, &EditStream},
    {"copy", 5, &CopyNode},
    {"paste", 6, &PasteIntoNode},
    {"delete", 3, &DeleteNode},
    {"draw", 4, &DrawNode},
    {"search", 3, &SearchTree},
    {"search results", 2, &ShowResults},
    {"node command", 6, &RunNodeCommand},
    {"keys in the info pane", 2, &PressKeyInPane},
    {"tree window", 1, &ToggleTreeWindow},
    {"spanner tool", 2, &ToggleSpannerTool},
    {"hover", 10, &HoverOverPage},
    {"overlaps", 4, &StepThroughOverlaps},
    {"keys on the page", 2, &PressKeyOnPage},
    {"click on the page", 5, &ClickOnPage},
    {"right-click on the page", 3, &RightClickOnPage},
    {"rest on the page", 1, &RestOnPage},
    {"turn the page", 2, &TurnPage},
    {"zoom", 1, &Zoom},
    {"save", 2, &SaveDocument},
    {"save as", 2, &SaveDocumentAs},
    {"close", 1, &CloseDocument},
    {"reopen", 2, &ReopenDocument},
    {"switch", 3, &SwitchDocument},
    {"preferences", 1, &ChangePreferences},
};

} // namespace

std::span<const StepKind> StepKinds()
{
    // The array has static storage, so the span stays valid.
    return kSteps;
}
