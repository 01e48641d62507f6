#include "host/core/plug_in.h"

#include "host/core/kernel.h"

#include <QFileInfo>
#include <QLibrary>

namespace host {
namespace {

Error LoadError(const QString& path, const QString& reason)
{
    return {ErrorCode::General, QString("The plug-in \"%1\" was not loaded: %2").arg(path, reason)};
}

void Require(bool agreed, const char* refusal)
{
    if (!agreed)
        throw Error(ErrorCode::General, refusal);
}

/// A step that a plug-in leaves out counts as done.
bool Run(Callback<StepProc> step)
{
    return !step || step.proc();
}

HandshakeRecord ShakeHands(PlugInEntry& entry, const HostWindowData& windowData)
{
    HandshakeVersion version = 0;
    SetupProc setup = nullptr;
    Require(entry(kHandshakeVersion, &version, &setup, &windowData) && setup != nullptr, "it refused to start.");

    Kernel& kernel = Kernel::Current();
    StartupData startup{kHandshakeVersion, kernel.NewExtension(), &kernel.tables.CoreTable()};
    Require(setup(version, startup) && startup.handshake, "it needs function tables that this viewer lacks.");

    HandshakeRecord record;
    Require(startup.handshake.proc(version, record), "it refused this viewer's handshake.");
    return record;
}

} // namespace

PlugInEntry& PlugIn::LoadModule(const QString& path)
{
    QLibrary module(QFileInfo(path).absoluteFilePath());
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    const QFunctionPointer entry = module.resolve(kPlugInEntryName);
    if (entry == nullptr)
        throw LoadError(path, module.errorString());
    return *reinterpret_cast<PlugInEntry*>(entry);
}

PlugIn::PlugIn(const QString& path, PlugInEntry& entry, const HostWindowData& windowData)
{
    const auto error = Attempt([&] {
        m_handshake = ShakeHands(entry, windowData);
        Require(Run(m_handshake.exportTables), "it failed to export its tables.");
        Require(Run(m_handshake.importAndRegister), "it failed to import tables and register.");
        Require(Run(m_handshake.init), "it failed to initialise.");
    });
    if (error)
        throw LoadError(path, error->Message());
}

PlugIn::~PlugIn()
{
    if (const auto error = Attempt([&] { Run(m_handshake.unload); }))
        qWarning("A plug-in failed to unload: %s", error->what());
}

} // namespace host
