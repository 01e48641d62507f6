// The tree window's changes to a container's entries, each with the dialogs that it needs. They change the
// document and leave the nodes to the caller. One that is cancelled or fails has changed nothing; a failure has
// been reported.
#pragma once

#include "plugin/model/cos_node.h"

bool CanRenameEntry(const CPDFNodeCos& node);
/// The new key, if the entry was renamed.
std::optional<QString> RenameEntry(const CPDFNodeCos& node);

/// Puts the node's object on the application's clipboard.
void CopyEntry(const CPDFNodeCos& node);

bool CanPasteInto(const CPDFNodeCos& node);
bool PasteInto(const CPDFNodeCos& node);

bool CanConvertEntry(const CPDFNodeCos& node);
/// Replaces a direct object by an equal indirect one, or the reverse.
bool ConvertEntry(const CPDFNodeCos& node);
