// The AcroView table: the viewer's menus, toolbars, tools, selections and page views.
#pragma once

#include "hostapi/pd_model.h"

class QCursor;
class QIcon;
class QWidget;

// Views are checked on every use: one whose document has closed raises ErrorCode::StaleHandle.
using DocViewRef = Opaque<struct DocViewTag>*;
using PageViewRef = Opaque<struct PageViewTag>*;

// All of these belong to the host.
using MenuBarRef = Opaque<struct MenuBarTag>*;
using MenuRef = Opaque<struct MenuTag>*;
using MenuItemRef = Opaque<struct MenuItemTag>*;
using ToolBarRef = Opaque<struct ToolBarTag>*;
using ToolButtonRef = Opaque<struct ToolButtonTag>*;

using ExecuteProc = void(void* clientData);
using PredicateProc = bool(void* clientData);

/// The position that appends a menu or an item.
inline constexpr std::int32_t kAppendPosition = 9999;

struct HostVersion {
    std::int16_t majorNumber = 0;
    std::int16_t minorNumber = 0;
};

enum class Notification : std::int32_t {
    DocWillClose = 59, ///< Sent while the document is still whole, once nothing can stop the closing.
    DocDidChange = 60, ///< Sent at the end of each operation that modifies it. Do not modify it here.
    DocDidSaveAs = 61, ///< Sent when Save As has made it the document of the new file, which has a new name.
};
using NotificationProc = void(DocRef, void* clientData);

using Modifiers = std::uint32_t;
inline constexpr Modifiers MODIFIER_SHIFT = 0x01;
inline constexpr Modifiers MODIFIER_CTRL = 0x02;
inline constexpr Modifiers MODIFIER_ALT = 0x40;

/// Any other key arrives as its character.
enum class KeyCode : std::uint16_t { Left = 28, Right = 29, Up = 30, Down = 31 };

struct ToolBarPosition {
    bool docked = true;
    std::int32_t order = std::numeric_limits<std::int32_t>::max(); ///< Among the viewer's toolbars.
};

/// The plug-in keeps the record for good; its address is the tool's identity. Any callback may be left
/// out, and one that answers false leaves the event to the host.
struct Tool {
    Callback<void(Tool*)> activate;
    Callback<void(Tool*)> deactivate;
    Callback<bool(Tool*, KeyCode)> keyDown;
    Callback<Atom(Tool*)> getType;
    Callback<bool(Tool*, PageViewRef, DevicePoint)> click;
    Callback<bool(Tool*, PageViewRef, DevicePoint)> hover;
    Callback<bool(Tool*, PageViewRef, DevicePoint)> rightClick;
};

/// Serves the selections of one type. The plug-in keeps the record for good.
struct SelectionServer {
    Callback<Atom()> getType;
    Callback<void(DocViewRef, void* data)> gettingSelection;
    /// Called exactly once for each selection, at the latest when its document closes.
    Callback<void(DocViewRef, void* data, bool highlight)> losingSelection;
    /// Brings the selection into view; the host asks after zooming the page that it was made on.
    Callback<void(DocViewRef, void* data)> showSelection;
};

/// Called on every repaint of any page view; what it draws lasts for that repaint.
using PageDrawProc = void(PageViewRef, const DeviceRect* update, void* clientData);

/// A page view's window, lent for drawing.
struct Port {
    QWidget* window = nullptr;
    QPainter* painter = nullptr; ///< Draws on the overlay, in device space.
    DevicePoint origin; ///< What lies at the window's top left corner.
    DevicePoint pointer; ///< Where the view last saw the pointer.
};

namespace AcroView {

// Texts are in the host's encoding.

inline constexpr Operation<void(std::string_view text)> Alert{Table::AcroView, 5};
inline constexpr Operation<HostVersion()> Version{Table::AcroView, 7};
inline constexpr Operation<void(Notification, ExtensionId, Callback<NotificationProc>, void* clientData)>
    RegisterNotification{Table::AcroView, 41};
inline constexpr Operation<Modifiers()> ModifierKeys{Table::AcroView, 156};
/// Null when the folder does not exist. The caller releases the path.
inline constexpr Operation<PathRef(FileSystemRef)> PlugInsFolder{Table::AcroView, 335};

// Documents

/// Null when no document is open.
inline constexpr Operation<DocViewRef()> ActiveDoc{Table::AcroView, 12};
/// Null, without a message, when the file does not open.
inline constexpr Operation<DocViewRef(PathRef, FileSystemRef)> OpenDoc{Table::AcroView, 398};
/// False when the document stays open. The viewer closes its documents through this entry.
inline constexpr Operation<bool(DocViewRef, bool discardChanges)> CloseDoc{Table::AcroView, 47};
inline constexpr Operation<DocRef(DocViewRef)> DocOf{Table::AcroView, 48};
inline constexpr Operation<PageViewRef(DocViewRef)> PageViewOf{Table::AcroView, 49};
/// Null for a document without a window.
inline constexpr Operation<DocViewRef(DocRef)> ViewOfDoc{Table::AcroView, 50};
/// Makes it the active document, without taking the keyboard from the window that has it.
inline constexpr Operation<void(DocViewRef)> BringToFront{Table::AcroView, 51};

// Menus. A menu that is acquired or made is released again; it lives on while the menu bar holds it.

inline constexpr Operation<MenuBarRef()> MenuBar{Table::AcroView, 16};
/// Also finds submenus. Null when there is none.
inline constexpr Operation<MenuRef(MenuBarRef, std::string_view name)> AcquireMenu{Table::AcroView, 71};
inline constexpr Operation<std::int32_t(MenuBarRef, MenuRef)> MenuIndex{Table::AcroView, 76};
inline constexpr Operation<void(MenuBarRef, MenuRef, std::int32_t position)> AddMenu{Table::AcroView, 77};
inline constexpr Operation<MenuRef(std::string_view title, std::string_view name, ExtensionId)> NewMenu{Table::AcroView,
                                                                                                        78};
/// Never raises.
inline constexpr Operation<void(MenuRef)> ReleaseMenu{Table::AcroView, 80};
inline constexpr Operation<void(MenuRef, MenuItemRef, std::int32_t position)> AddMenuItem{Table::AcroView, 89};
inline constexpr Operation<MenuItemRef(std::string_view title, std::string_view name, ExtensionId)> NewMenuItem{
    Table::AcroView, 90};
inline constexpr Operation<void(MenuItemRef, Callback<ExecuteProc>, void*)> SetItemExecute{Table::AcroView, 99};
inline constexpr Operation<void(MenuItemRef, Callback<PredicateProc>, void*)> SetItemEnabled{Table::AcroView, 100};

// Toolbars. The predicates of items and buttons are asked again after every command, and whenever the
// active document or tool changes.

/// Null when there is none.
inline constexpr Operation<ToolBarRef(std::string_view name)> FindToolBar{Table::AcroView, 383};
inline constexpr Operation<ToolBarRef(std::string_view name, std::string_view title)> NewToolBar{Table::AcroView, 348};
inline constexpr Operation<void(std::string_view name, const ToolBarPosition&)> RegisterToolBarPosition{Table::AcroView,
                                                                                                        534};
inline constexpr Operation<ToolButtonRef(Atom name, const QIcon&)> NewButton{Table::AcroView, 169};
/// Without a reference button, before means at the front and after at the end.
inline constexpr Operation<void(ToolBarRef, ToolButtonRef, bool before, ToolButtonRef reference)> AddButton{
    Table::AcroView, 165};
inline constexpr Operation<void(ToolButtonRef, Callback<ExecuteProc>, void*)> SetButtonExecute{Table::AcroView, 175};
inline constexpr Operation<void(ToolButtonRef, Callback<PredicateProc>, void*)> SetButtonEnabled{Table::AcroView, 176};
inline constexpr Operation<void(ToolButtonRef, Callback<PredicateProc>, void*)> SetButtonMarked{Table::AcroView, 177};
inline constexpr Operation<void(ToolButtonRef, std::string_view)> SetButtonTooltip{Table::AcroView, 214};

// Tools

inline constexpr Operation<void(Tool*)> RegisterTool{Table::AcroView, 443};
inline constexpr Operation<Tool*()> ActiveTool{Table::AcroView, 18};
inline constexpr Operation<Tool*()> DefaultTool{Table::AcroView, 19};
inline constexpr Operation<void(Tool*)> SetActiveTool{Table::AcroView, 21};
inline constexpr Operation<Atom(Tool*)> TypeOfTool{Table::AcroView, 180};
/// The cursor over the active page view.
inline constexpr Operation<void(const QCursor&)> SetCursor{Table::AcroView, 160};

// Selections: one for each document.

inline constexpr Operation<void(const SelectionServer*)> RegisterSelectionServer{Table::AcroView, 405};
/// The previous selection is lost first. The data is the server's from here on, unless this raises.
inline constexpr Operation<void(DocViewRef, Atom type, void* data, bool highlight)> SetSelection{Table::AcroView, 58};
inline constexpr Operation<void(DocViewRef, bool highlight)> ClearSelection{Table::AcroView, 60};

// Page views show one page at a time, upright by its /Rotate. Page space is the page's default user space.

inline constexpr Operation<DocViewRef(PageViewRef)> DocViewOf{Table::AcroView, 107};
/// The view's own, valid until the view turns the page or the document changes. Raises when the page
/// cannot be had.
inline constexpr Operation<PageRef(PageViewRef)> PageOf{Table::AcroView, 109};
inline constexpr Operation<std::int32_t(PageViewRef)> PageIndex{Table::AcroView, 112};
/// An index outside the document is ignored.
inline constexpr Operation<void(PageViewRef, std::int32_t index)> GoToPage{Table::AcroView, 117};
inline constexpr Operation<bool(PageViewRef, std::int32_t index)> PageIsVisible{Table::AcroView, 221};
/// Repainting waits until every BeginOperation has had its EndOperation.
inline constexpr Operation<void(PageViewRef)> BeginOperation{Table::AcroView, 115};
inline constexpr Operation<void(PageViewRef)> EndOperation{Table::AcroView, 116};
/// The part of device space that can be seen.
inline constexpr Operation<DeviceRect(PageViewRef)> Aperture{Table::AcroView, 406};
/// Scrolls as little as shows the rectangle with the margin around it.
inline constexpr Operation<void(PageViewRef, const DeviceRect&, std::int32_t margin)> ScrollToRect{Table::AcroView,
                                                                                                   407};

/// Where the annotation is shown. One with ANNOT_NO_ROTATE stays upright, hung at its upper left corner.
inline constexpr Operation<DeviceRect(PageViewRef, Annot)> AnnotDeviceRect{Table::AcroView, 412};
inline constexpr Operation<DeviceRect(PageViewRef, const FixedRect&)> RectToDevice{Table::AcroView, 413};
inline constexpr Operation<FixedRect(PageViewRef, const DeviceRect&)> RectToPage{Table::AcroView, 414};
inline constexpr Operation<FixedPoint(PageViewRef, DevicePoint)> PointToPage{Table::AcroView, 428};
inline constexpr Operation<DevicePoint(PageViewRef, FixedPoint)> PointToDevice{Table::AcroView, 439};

// Drawing. Outside a PageDrawProc it goes to an overlay, above what those procedures draw, where it
// stays until its rectangle is invalidated or the page, the zoom or the scroll position changes. None of
// this renders the page again.

inline constexpr Operation<void(Callback<PageDrawProc>, void* clientData)> RegisterDrawProc{Table::AcroView, 397};
/// Takes back the registration with this client data; may be called from the procedure itself.
inline constexpr Operation<void(Callback<PageDrawProc>, void* clientData)> UnregisterDrawProc{Table::AcroView, 136};
inline constexpr Operation<void(PageViewRef, const RgbColor&)> SetDrawingColor{Table::AcroView, 114};
/// The line lies inside the rectangle.
inline constexpr Operation<void(PageViewRef, const DeviceRect&, std::int32_t lineWidth)> OutlineRect{Table::AcroView,
                                                                                                     410};
inline constexpr Operation<void(PageViewRef, const DeviceRect&)> FillRect{Table::AcroView, 411};
inline constexpr Operation<void(PageViewRef, const DeviceRect&)> InvalidateRect{Table::AcroView, 408};
/// Repaints what is invalid now.
inline constexpr Operation<void(PageViewRef)> DrawNow{Table::AcroView, 127};
/// Release the port before anything runs the event loop.
inline constexpr Operation<Port*(PageViewRef)> AcquirePort{Table::AcroView, 148};
/// Never raises.
inline constexpr Operation<void(Port*)> ReleasePort{Table::AcroView, 149};

} // namespace AcroView
