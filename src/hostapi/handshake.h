// How a plug-in is started: its entry point, the set-up, the handshake and the four steps.
#pragma once

#include "hostapi/core.h"

class QWidget;

using HandshakeVersion = std::uint32_t;
inline constexpr HandshakeVersion kHandshakeVersion = 0x20000;

/// Each step answers false to stop the load.
using StepProc = bool();

/// Filled in by the plug-in. The host runs the steps in this order, the last one when it ends.
struct HandshakeRecord {
    Atom extensionName = Atom::None;
    Callback<StepProc> exportTables;
    Callback<StepProc> importAndRegister;
    Callback<StepProc> init;
    Callback<StepProc> unload;
};

struct StartupData {
    HandshakeVersion version = 0;
    ExtensionId extension = ExtensionId::None;
    const FunctionTable* core = nullptr;
    Callback<bool(HandshakeVersion, HandshakeRecord&)> handshake; ///< Written by the plug-in.
};

struct HostWindowData {
    QWidget* mainWindow = nullptr; ///< Outlives the plug-in's unload step.
};

using SetupProc = bool (*)(HandshakeVersion, StartupData&);

/// The one function that a plug-in module exports, under the name kPlugInEntryName.
using PlugInEntry = bool(HandshakeVersion hostVersion, HandshakeVersion* agreedVersion, SetupProc* setup,
                         const HostWindowData* windowData);
inline constexpr const char* kPlugInEntryName = "PlugInMain";
