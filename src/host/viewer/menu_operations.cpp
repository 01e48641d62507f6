// The AcroView operations on menus and toolbars.
#include "host/core/atoms.h"
#include "host/core/encoding.h"
#include "host/core/kernel.h"
#include "host/viewer/acro_view_table.h"
#include "host/viewer/commands.h"
#include "host/viewer/main_window.h"

namespace host {
namespace {

MenuBarRef TheMenuBar()
{
    return &MainWindow::Current().Menus();
}

MenuRef AcquireMenu(MenuBarRef bar, std::string_view name)
{
    return Unwrap<MenuBar>(bar).FindMenu(FromHostEncoding(name));
}

std::int32_t MenuIndex(MenuBarRef bar, MenuRef menu)
{
    // The bar holds a menu by its action, so that is what is searched for. The answer is -1 for a
    // menu that is not on the bar.
    return static_cast<std::int32_t>(Unwrap<MenuBar>(bar).actions().indexOf(Unwrap<Menu>(menu).menuAction()));
}

void AddMenu(MenuBarRef bar, MenuRef menu, std::int32_t position)
{
    InsertAction(Unwrap<MenuBar>(bar), *Unwrap<Menu>(menu).menuAction(), position);
}

MenuRef NewMenu(std::string_view title, std::string_view name, ExtensionId extension)
{
    Kernel::Current().CheckExtension(extension);
    // The menu bar as parent only owns the menu. It does not show there until AddMenu inserts its
    // action.
    return new Menu(FromHostEncoding(title), FromHostEncoding(name), &MainWindow::Current().Menus());
}

/// A menu goes with the window, whether or not the bar has come to hold it.
void ReleaseMenu(MenuRef) {}

void AddMenuItem(MenuRef menu, MenuItemRef item, std::int32_t position)
{
    InsertAction(Unwrap<Menu>(menu), Unwrap<Command>(item), position);
}

MenuItemRef NewMenuItem(std::string_view title, std::string_view name, ExtensionId extension)
{
    Kernel::Current().CheckExtension(extension);
    // The item is in no menu yet; AddMenuItem places it.
    Command& item = Commands::Current().Add(FromHostEncoding(name));
    item.setText(FromHostEncoding(title));
    return &item;
}

// Menu items and toolbar buttons are different handle types over the same Command, so one template
// serves both. A second call replaces the earlier procedure and its data together, so the two stay
// a pair.
template <typename Ref>
void SetExecute(Ref command, Callback<ExecuteProc> callback, void* clientData)
{
    Unwrap<Command>(command).execute = {callback, clientData};
}

template <typename Ref>
void SetEnabled(Ref command, Callback<PredicateProc> callback, void* clientData)
{
    Unwrap<Command>(command).enabled = {callback, clientData};
}

template <typename Ref>
void SetMarked(Ref command, Callback<PredicateProc> callback, void* clientData)
{
    Unwrap<Command>(command).marked = {callback, clientData};
}

ToolBarRef FindToolBar(std::string_view name)
{
    return MainWindow::Current().FindToolBar(FromHostEncoding(name));
}

ToolBarRef NewToolBar(std::string_view name, std::string_view title)
{
    // The arguments change places: the plug-in's call has the name first, AddToolBar the title.
    return &MainWindow::Current().AddToolBar(FromHostEncoding(title), FromHostEncoding(name));
}

void RegisterToolBarPosition(std::string_view name, const ToolBarPosition& position)
{
    // The bar must exist already, as it is looked up by name. Placing it lays out the window's
    // other bars again too.
    MainWindow::Current().PlaceToolBar(Unwrap<ToolBar>(FindToolBar(name)), position);
}

ToolButtonRef NewButton(Atom name, const QIcon& icon)
{
    // Buttons come from the same Commands as menu items, but are named by an atom, whose text has
    // to be fetched first.
    Command& button = Commands::Current().Add(FromHostEncoding(AtomText(name)));
    button.setIcon(icon);
    return &button;
}

// Without a reference the button goes first or last, as "before" says. With a reference at index
// 2, it goes to 2 when before it and to 3 when after it.
void AddButton(ToolBarRef barRef, ToolButtonRef button, bool before, ToolButtonRef reference)
{
    auto& bar = Unwrap<ToolBar>(barRef);
    qsizetype position = before ? 0 : kAppendPosition;
    if (reference != nullptr) {
        const qsizetype index = bar.actions().indexOf(&Unwrap<Command>(reference));
        // A reference that is on another bar, or on none, is refused. Otherwise its index of -1
        // plus 1 would quietly put the button first.
        if (index < 0)
            throw ErrorOfCode(ErrorCode::BadParameter);
        position = before ? index : index + 1;
    }
    InsertAction(bar, Unwrap<Command>(button), position);
}

/// The text is the tooltip too, and names the button in the toolbar's overflow menu and to a screen reader.
void SetButtonTooltip(ToolButtonRef button, std::string_view text)
{
    Unwrap<Command>(button).setText(FromHostEncoding(text));
}

} // namespace

// Fills the menu and toolbar entries of the tables with the functions above. A template must be
// named with its handle type here, so a setter needs one line for items and another for buttons.
// SetMarked is bound for buttons alone.
void BindMenuOperations(Tables& tables)
{
    tables.Bind<TheMenuBar>(AcroView::MenuBar);
    tables.Bind<AcquireMenu>(AcroView::AcquireMenu);
    tables.Bind<MenuIndex>(AcroView::MenuIndex);
    tables.Bind<AddMenu>(AcroView::AddMenu);
    tables.Bind<NewMenu>(AcroView::NewMenu);
    tables.Bind<ReleaseMenu>(AcroView::ReleaseMenu);
    tables.Bind<AddMenuItem>(AcroView::AddMenuItem);
    tables.Bind<NewMenuItem>(AcroView::NewMenuItem);
    tables.Bind<SetExecute<MenuItemRef>>(AcroView::SetItemExecute);
    tables.Bind<SetEnabled<MenuItemRef>>(AcroView::SetItemEnabled);

    tables.Bind<FindToolBar>(AcroView::FindToolBar);
    tables.Bind<NewToolBar>(AcroView::NewToolBar);
    tables.Bind<RegisterToolBarPosition>(AcroView::RegisterToolBarPosition);
    tables.Bind<NewButton>(AcroView::NewButton);
    tables.Bind<AddButton>(AcroView::AddButton);
    tables.Bind<SetExecute<ToolButtonRef>>(AcroView::SetButtonExecute);
    tables.Bind<SetEnabled<ToolButtonRef>>(AcroView::SetButtonEnabled);
    tables.Bind<SetMarked<ToolButtonRef>>(AcroView::SetButtonMarked);
    tables.Bind<SetButtonTooltip>(AcroView::SetButtonTooltip);
}

} // namespace host
