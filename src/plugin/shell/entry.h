// The plug-in's boundary with its host at load and unload time.
#pragma once

#include "hostapi/handshake.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT PlugInEntry PlugInMain;
