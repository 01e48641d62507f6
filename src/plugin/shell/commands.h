// The plug-in's place in the host's menus and toolbars, and what its commands do.
#pragma once

/// The init step. What cannot be placed is skipped, so it always answers true.
bool InitPlugInProc();
