#pragma once

#include "host/core/kernel.h"
#include "host/core/plug_in.h"
#include "host/pdf/drawing_time.h"
#include "host/viewer/commands.h"
#include "host/viewer/draw_procs.h"
#include "host/viewer/main_window.h"
#include "host/viewer/selection_servers.h"
#include "host/viewer/tools.h"

namespace host {

/// The whole host: its tables, its window with the documents, and the plug-ins.
class Viewer : public Singular<Viewer> {
public:
    /// With every table bound, the window hidden, and no plug-in yet. A QApplication must exist.
    Viewer();
    /// Closes the documents, discarding their changes, and then unloads the plug-ins. The window goes last.
    ~Viewer();

    Kernel& GetKernel() { return m_kernel; }
    MainWindow& Window() { return m_window; }

    // A plug-in that is missing or refuses gets one alert, and the viewer goes on without it.

    /// Every module in the plug-ins folder.
    void LoadPlugIns();
    bool LoadPlugIn(const QString& path);
    /// For a plug-in that is linked in. The path only names it to the user.
    bool StartPlugIn(const QString& path, PlugInEntry& entry);

    /// At first the one that is installed beside the program.
    QString plugInsFolder;
    /// How long a page may take to draw. One that takes longer is not drawn again until its document changes.
    std::chrono::milliseconds drawingTimeLimit = kDrawingTimeLimit;
    /// How long a page shows blank paper while it is drawn, before it says so.
    std::chrono::milliseconds drawingNoteDelay{300};

private:
    void BindTables();

    Kernel m_kernel;
    Guard m_guard;
    Commands m_commands;
    Tools m_tools;
    DrawProcs m_drawProcs;
    SelectionServers m_selectionServers;
    MainWindow m_window;
    HostWindowData m_windowData{&m_window};
    std::vector<std::unique_ptr<PlugIn>> m_plugIns;
};

} // namespace host
