#include "steps.h"

namespace {

constexpr StepKind kSteps[] = {
    {"expand", 12, &ExpandNode},
    {"collapse", 2, &CollapseNode},
    {"select", 12, &SelectNode},
    {"arrow keys in the tree", 3, &MoveInTree},
    {"edit", 10, &EditNode},
    {"copy", 5, &CopyNode},
    {"paste", 6, &PasteIntoNode},
    {"delete", 3, &DeleteNode},
    {"draw", 4, &DrawNode},
    {"search", 3, &SearchTree},
    {"search results", 2, &ShowResults},
    {"node command", 6, &RunNodeCommand},
    {"tree window", 1, &ToggleTreeWindow},
    {"spanner tool", 2, &ToggleSpannerTool},
    {"hover", 10, &HoverOverPage},
    {"overlaps", 4, &StepThroughOverlaps},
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
    return kSteps;
}
