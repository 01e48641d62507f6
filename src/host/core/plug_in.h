#pragma once

#include "hostapi/handshake.h"

#include <QString>

namespace host {

/// A plug-in that has been started. Destroying it runs its unload step.
class PlugIn {
public:
    /// Loads a module, which stays mapped for good, and finds its entry point. Throws Error.
    static PlugInEntry& LoadModule(const QString& path);

    /// Runs the entry point, the set-up, the handshake and the first three steps. Throws an Error that
    /// names the file and says where the plug-in refused.
    PlugIn(const QString& path, PlugInEntry& entry, const HostWindowData& windowData);
    ~PlugIn();
    PlugIn(const PlugIn&) = delete;
    PlugIn& operator=(const PlugIn&) = delete;

    Atom Name() const { return m_handshake.extensionName; }

private:
    HandshakeRecord m_handshake;
};

} // namespace host
