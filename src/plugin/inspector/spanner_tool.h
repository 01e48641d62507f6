// The Spanner Tool: it finds the object under the pointer, tells what it is, and leads to its node.
#pragma once

#include "hostapi/acro_view.h"

/// Whether the info popup appears once the pointer has rested on an object. It is not saved.
inline bool g_showInfoPopups = true;

void RegisterObjSelTool();

/// Makes it the active tool, or brings the host's default tool back when it is that already.
void ToggleObjSelTool(void* clientData = nullptr);

bool IsObjSelToolActive();
/// The mark procedure of the tool's button.
bool IsObjSelToolMarked(void* clientData = nullptr);
