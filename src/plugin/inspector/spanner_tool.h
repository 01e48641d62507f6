// The Spanner Tool: it finds the object under the pointer, tells what it is, and leads to its node.
#pragma once

#include "hostapi/acro_view.h"

/// Whether the info popup appears once the pointer has rested on an object. It is not saved.
inline bool g_showInfoPopups = true;

/// Also registers for the notifications by which it lets go of a document that changes or closes.
void RegisterObjSelTool();
/// Ends its timers while Qt is still there, and puts its switches back.
void UnloadObjSelTool();

/// Makes it the active tool, or brings the host's default tool back when it is that already.
void ToggleObjSelTool(void* clientData = nullptr);

bool IsObjSelToolActive();

/// Takes the outline, labels and popup off a page that is no longer the one in front.
void ObjSelToolFollowView();
