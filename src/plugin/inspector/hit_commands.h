#pragma once

#include "hostapi/acro_view.h"

struct CContentHit;

/// Opens the context menu for a copy of g_contentHit at a point of the hit's view, carries out the chosen
/// command, and puts the pointer back on that spot of the page. A host error ends the command silently.
void RunHitContextMenu(const CContentHit& hit, DevicePoint point);
