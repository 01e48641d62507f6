/*
 * Puts the plug-in's commands into the host's menus and tool bar, and carries them out.
 * InitPlugInProc registers everything once; from then on the host calls the procs, to execute a
 * command or to ask whether it is enabled or marked. The procs ignore their argument and are
 * registered with null data, so they find what they need through the active document and theApp.
 */
#include "plugin/shell/commands.h"

#include "plugin/inspector/object_selection.h"
#include "plugin/inspector/spanner_tool.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/host_text.h"
#include "plugin/platform/message_box.h"
#include "plugin/platform/resources.h"
#include "plugin/shell/application.h"
#include "plugin/shell/dlg_about.h"
#include "plugin/treewnd/tree_window.h"

#include <QDir>

namespace {

// The callbacks of one command. AppendItem leaves out a null enabled, but NewButton leaves out a
// null marked alone, so a command for a button must fill both execute and enabled.
struct Command {
    ExecuteProc* execute = nullptr;
    PredicateProc* enabled = nullptr;
    PredicateProc* marked = nullptr;
};

bool HasActiveDocProc(void*)
{
    return AcroView::ActiveDoc() != nullptr;
}

void MainCommandProc(void*)
{
    const DocViewRef view = AcroView::ActiveDoc();
    // False covers a repaired document, which ToggleTreeWindow has already explained, as well as a
    // window that could not be made.
    if (view != nullptr && !theApp.ToggleTreeWindow(AcroView::DocOf(view)))
        AfxMessageBox("Could Not Complete Command.", MessageIcon::Stop);
}

/// The host asks whenever the active tool or document changes, and tells of that in no other way.
bool IsObjSelToolMarked(void*)
{
    // Stands before the test for a document, so that it also runs when the last one has gone.
    ObjSelToolFollowView();
    const DocViewRef doc = AcroView::ActiveDoc();
    if (doc == nullptr)
        return false;
    const bool active = IsObjSelToolActive();
    // Keeps the check in the tree window in step with the tool bar button. A document whose window
    // was never made has no entry and is passed over.
    if (const CDocWndEntry* const entry = theApp.FindDocEntry(AcroView::DocOf(doc)))
        entry->m_pView->SetSpannerCheck(active);
    return active;
}

void HelpCommandProc(void*)
{
    const FileSystemRef fileSystem = AcroSupport::DefaultFileSystem();
    const OwnedPath folder(AcroView::PlugInsFolder(fileSystem));
    if (!folder) {
        Alert("Cannot Find Plug-Ins Folder. \nOpen file Manually or select image from another Document");
        return;
    }
    // The help file is looked for below the plug-ins folder, and the full path is kept so that the
    // message can show where it was expected.
    const QString path = QDir(TextOf(folder)).filePath("Morvane/PDFVellumKitHelp_X64.pdf");
    if (AcroView::OpenDoc(NewHostPath(path).get(), fileSystem) == nullptr) {
        Alert("Cannot Find Help File.\n\n" + path
              + "\n\nPlease Move this file to the correct folder or reinstall PDF VellumKit");
    }
}

void AboutCommandProc(void*)
{
    CDlgAbout().DoModal();
}

void PrefsCommandProc(void*)
{
    theApp.ShowPreferences();
}

// Shared by the menu item and the tool bar button, so both are enabled under the same condition.
constexpr Command kMainCommand{&MainCommandProc, &HasActiveDocProc};

// The result may be empty, so callers test it before use.
OwnedMenu AcquireMenu(std::string_view name)
{
    return OwnedMenu(AcroView::AcquireMenu(AcroView::MenuBar(), name));
}

/// The maker's other plug-ins share this menu, so it may be there already.
OwnedMenu AcquireMakersMenu()
{
    constexpr std::string_view kName = "MRVN:Morvane";
    if (OwnedMenu menu = AcquireMenu(kName))
        return menu;

    // Reached when no such menu exists yet. It takes the place of Help in the menu bar, or goes to
    // the end when there is no Help menu.
    OwnedMenu menu(AcroView::NewMenu("&Morvane Tools", kName, g_extensionID));
    const MenuBarRef menuBar = AcroView::MenuBar();
    const OwnedMenu help = AcquireMenu("Help");
    AcroView::AddMenu(menuBar, menu.get(), help ? AcroView::MenuIndex(menuBar, help.get()) : kAppendPosition);
    return menu;
}

void AppendItem(const OwnedMenu& menu, std::string_view name, std::string_view title, const Command& command)
{
    // A menu that the host lacks costs its own item and nothing more.
    if (!menu)
        return;
    const MenuItemRef item = AcroView::NewMenuItem(title, name, g_extensionID);
    AcroView::SetItemExecute(item, MakeCallback(command.execute), nullptr);
    if (command.enabled != nullptr)
        AcroView::SetItemEnabled(item, MakeCallback(command.enabled), nullptr);
    AcroView::AddMenuItem(menu.get(), item, kAppendPosition);
}

// Finds the bar by name before making one, so a bar that is already there is shared and not
// doubled.
ToolBarRef MakersToolBar()
{
    constexpr std::string_view kName = "MRVN:MorvaneTools";
    if (const ToolBarRef toolBar = AcroView::FindToolBar(kName))
        return toolBar;

    const ToolBarRef toolBar = AcroView::NewToolBar(kName, "Morvane Solutions Tools");
    AcroView::RegisterToolBarPosition(kName, {});
    return toolBar;
}

// The name becomes an atom that identifies the button; the bitmap names the icon to load.
ToolButtonRef NewButton(std::string_view name, std::string_view tooltip, const QString& bitmap, const Command& command)
{
    const ToolButtonRef button = AcroView::NewButton(AtomOf(name), LoadIcon(bitmap));
    AcroView::SetButtonExecute(button, MakeCallback(command.execute), nullptr);
    AcroView::SetButtonEnabled(button, MakeCallback(command.enabled), nullptr);
    if (command.marked != nullptr)
        AcroView::SetButtonMarked(button, MakeCallback(command.marked), nullptr);
    AcroView::SetButtonTooltip(button, tooltip);
    return button;
}

} // namespace

// Returns true even if some menu was not found, since AppendItem then just skips its item.
bool InitPlugInProc()
{
    AppendItem(AcquireMakersMenu(), "MRVN:PDFVellumKit", "&PDFVellumKit", kMainCommand);
    // The braces give an execute proc alone, so AppendItem sets no enabling condition and the
    // command does not depend on an open document. The same goes for the two items below.
    AppendItem(AcquireMenu("UsingExtensions"), "MRVN:PDFVellumKitHelp", "PDFVellumkit", {&HelpCommandProc});
    AppendItem(AcquireMenu("AboutExtensions"), "MRVN:AboutPDFVellumKitAbout", "PDFVellumkit...", {&AboutCommandProc});
    AppendItem(AcquireMenu("Prefs"), "MRVN:PDFVellumKitPrefs", "PDFVellumkit...", {&PrefsCommandProc});

    const ToolBarRef toolBar = MakersToolBar();
    const ToolButtonRef mainButton =
        NewButton("MRVN:PDFVellumKit", "Activates PDFVellumkit", IDB_MAIN_BUTTON, kMainCommand);
    AcroView::AddButton(toolBar, mainButton, true, nullptr);

    RegisterObjSelTool();
    const ToolButtonRef toolButton =
        NewButton("MRVN:ObjectSelTool", "Spanner Tool(for selecting objects)", IDB_OBJSEL_BUTTON,
                  {&ToggleObjSelTool, &HasActiveDocProc, &IsObjSelToolMarked});
    // Takes mainButton as its neighbour, so that button has to be on the bar first.
    AcroView::AddButton(toolBar, toolButton, true, mainButton);
    RegisterObjectSelectionServer();
    return true;
}
