// What the walk's user may do at each step. A step that a user could not take (no document is open, the node's
// command is disabled) is counted as refused and changes nothing; a step throws a Fault when the program does
// something wrong.
#pragma once

#include "walk.h"

#include <span>

struct StepKind {
    const char* name;
    int weight; ///< How often it is chosen, against the others.
    void (*take)(Walk& walk);
};

std::span<const StepKind> StepKinds();

// tree_steps.cpp: in a document's tree window

void ExpandNode(Walk& walk);
void CollapseNode(Walk& walk);
void SelectNode(Walk& walk);
void MoveInTree(Walk& walk);
void EditNode(Walk& walk);
void EditStream(Walk& walk);
void CopyNode(Walk& walk);
void PasteIntoNode(Walk& walk);
void DeleteNode(Walk& walk);
void DrawNode(Walk& walk);
void SearchTree(Walk& walk);
void ShowResults(Walk& walk);
void RunNodeCommand(Walk& walk);
void PressKeyInPane(Walk& walk);
void ToggleTreeWindow(Walk& walk);

// page_steps.cpp: on the page, with or without the Spanner Tool

void ToggleSpannerTool(Walk& walk);
void HoverOverPage(Walk& walk);
void StepThroughOverlaps(Walk& walk);
void PressKeyOnPage(Walk& walk);
void ClickOnPage(Walk& walk);
void RightClickOnPage(Walk& walk);
void RestOnPage(Walk& walk);
void TurnPage(Walk& walk);
void Zoom(Walk& walk);

// document_steps.cpp: files, documents and preferences

void SaveDocument(Walk& walk);
void SaveDocumentAs(Walk& walk);
void CloseDocument(Walk& walk);
void ReopenDocument(Walk& walk);
void SwitchDocument(Walk& walk);
void ChangePreferences(Walk& walk);
/// Ticks "Allow all operations" in the preferences, as a user would.
void AllowEditing(Walk& walk);
