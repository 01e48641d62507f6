#include "host/viewer/viewer.h"

#include "host/content/content_tables.h"
#include "host/fonts/font_tables.h"
#include "host/pdf/cos_table.h"
#include "host/pdf/model_table.h"
#include "host/script/script_engine.h"
#include "host/viewer/acro_view_table.h"
#include "host/viewer/document_tabs.h"

#include <QCoreApplication>
#include <QDir>

namespace host {

Viewer::Viewer() : plugInsFolder(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../" VELLUMKIT_PLUGINS_DIR))
{
    BindTables();
    m_guard.SetWindow(&m_window);
    const auto refreshCommands = [this] { m_commands.Refresh(); };
    QObject::connect(&m_window.Tabs(), &DocumentTabs::ActiveChanged, &m_window, refreshCommands);
    QObject::connect(&m_tools, &Tools::ActiveChanged, &m_window, refreshCommands);
}

Viewer::~Viewer()
{
    m_window.Tabs().DiscardAll();
    m_tools.Activate(m_tools.Hand());
    while (!m_plugIns.empty())
        m_plugIns.pop_back();
}

void Viewer::BindTables()
{
    Tables& tables = m_kernel.tables;
    BindCos(tables);
    BindPDModel(tables);
    BindContent(tables);
    BindFonts(tables);
    BindForms(tables);

    BindViewerOperations(tables);
    BindMenuOperations(tables);
    BindPageViewOperations(tables);
}

void Viewer::LoadPlugIns()
{
    const QFileInfoList modules = QDir(plugInsFolder).entryInfoList({"*.api"}, QDir::Files, QDir::Name);
    if (modules.isEmpty())
        m_guard.Alert(QObject::tr("No plug-in was loaded: there is no .api file in \"%1\".").arg(plugInsFolder));
    for (const QFileInfo& module : modules)
        LoadPlugIn(module.absoluteFilePath());
}

bool Viewer::LoadPlugIn(const QString& path)
{
    PlugInEntry* entry = nullptr;
    return m_guard.Run([&] { entry = &PlugIn::LoadModule(path); }) && StartPlugIn(path, *entry);
}

bool Viewer::StartPlugIn(const QString& path, PlugInEntry& entry)
{
    const bool started =
        m_guard.RunPlugIn([&] { m_plugIns.push_back(std::make_unique<PlugIn>(path, entry, m_windowData)); });
    m_commands.Refresh();
    return started;
}

} // namespace host
