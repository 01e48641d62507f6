/*
 * Brings the plug-in up and down in stages that the host drives through callbacks. PlugInMain
 * starts the application object and hands over SetupHostTables, which stores the extension's id,
 * imports the required tables and passes on HandshakeProc; that fills in the record of the later
 * steps. Each stage relies on globals set by earlier ones: the import step needs the AcroView
 * table and the id. From then on, closing a document or saving it under another name reaches its
 * window through theApp.
 */
#include "plugin/shell/entry.h"

#include "plugin/inspector/spanner_tool.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/host_text.h"
#include "plugin/shell/application.h"
#include "plugin/shell/commands.h"
#include "plugin/shell/table_import.h"
#include "plugin/treewnd/tree_window.h"

namespace {

using Entry47Proc = bool(DocViewRef, bool);

Callback<Entry47Proc> g_acroViewEntry47Proc;
Callback<NotificationProc> g_docWillCloseProc;
Callback<NotificationProc> g_docDidSaveAsProc;

/// Stands in for AcroView::CloseDoc: whatever goes wrong while a document closes, the viewer only hears "no".
bool GuardedAcroViewEntry47Proc(DocViewRef doc, bool discardChanges)
{
    try {
        // Looked up with our own procedure as the key, so that the call goes on to the entry that
        // ours displaced and not back into this function.
        const AnyProc replaced = AcroSupport::ReplacedEntry(g_hftAcroView.table, AcroView::CloseDoc.selector,
                                                            reinterpret_cast<AnyProc>(g_acroViewEntry47Proc.proc));
        return reinterpret_cast<Entry47Proc*>(replaced)(doc, discardChanges);
    } catch (...) {
        return false;
    }
}

void DocWillCloseProc(DocRef doc, void*)
{
    theApp.CloseDocWindow(doc);
}

void DocDidSaveAsProc(DocRef doc, void*)
{
    if (const CDocWndEntry* const entry = theApp.FindDocEntry(doc))
        entry->m_pView->ShowDocName();
}

bool ExportHostTablesProc()
{
    g_hostMajorVersion = AcroView::Version().majorNumber;
    return true;
}

bool ImportAndRegisterProc()
{
    // Comes first, so that a failure leaves no entry replaced and no notification registered.
    if (!ImportFormsTable())
        return false;

    // Stored before the entry is replaced, because the replacement reads this global to find what
    // it displaced.
    g_acroViewEntry47Proc = MakeCallback(&GuardedAcroViewEntry47Proc);
    AcroSupport::ReplaceEntry(g_hftAcroView.table, AcroView::CloseDoc.selector,
                              reinterpret_cast<AnyProc>(g_acroViewEntry47Proc.proc), g_extensionID);

    g_docWillCloseProc = MakeCallback(&DocWillCloseProc);
    AcroView::RegisterNotification(Notification::DocWillClose, g_extensionID, g_docWillCloseProc, nullptr);
    g_docDidSaveAsProc = MakeCallback(&DocDidSaveAsProc);
    AcroView::RegisterNotification(Notification::DocDidSaveAs, g_extensionID, g_docDidSaveAsProc, nullptr);
    return true;
}

bool UnloadPlugInProc()
{
    // The module stays mapped until the process ends, by which time Qt is gone: this is the last chance.
    UnloadObjSelTool();
    theApp.ExitInstance();
    return true;
}

Atom GetExtensionNameAtom()
{
    return AtomOf("MRVN:PDFVellumKit");
}

bool HandshakeProc(HandshakeVersion version, HandshakeRecord& record)
{
    if (Core::Configuration(AtomOf("Product")) == "Reader" || version != kHandshakeVersion)
        return false;

    record = {
        .extensionName = GetExtensionNameAtom(),
        .exportTables = MakeCallback(&ExportHostTablesProc),
        .importAndRegister = MakeCallback(&ImportAndRegisterProc),
        .init = MakeCallback(&InitPlugInProc),
        .unload = MakeCallback(&UnloadPlugInProc),
    };
    return true;
}

bool SetupHostTables(HandshakeVersion version, StartupData& startup)
{
    if (version != kHandshakeVersion || startup.version != kHandshakeVersion)
        return false;

    g_extensionID = startup.extension;
    if (!ImportRequiredTables(*startup.core))
        return false;

    // Set only once the tables are in place, since the later steps call through them.
    startup.handshake = MakeCallback(&HandshakeProc);
    return true;
}

} // namespace

// The agreed version is the lower of the two: a newer host gets kHandshakeVersion, an older one
// its own number, which SetupHostTables and HandshakeProc turn down if it is passed to them.
bool PlugInMain(HandshakeVersion hostVersion, HandshakeVersion* agreedVersion, SetupProc* setup,
                const HostWindowData* windowData)
{
    theApp.InitInstance();
    g_hostWindowData = *windowData;
    *agreedVersion = std::min(hostVersion, kHandshakeVersion);
    *setup = &SetupHostTables;
    return true;
}
