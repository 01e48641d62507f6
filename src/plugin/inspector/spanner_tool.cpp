/*
 * Implements the tool as a table of callbacks for the host. Pointer moves, keys and clicks are
 * passed to one Hover, and a click then acts on the hit in g_contentHit, while g_busy keeps
 * hovering and further clicks out until a click or context menu has been dealt with. The callbacks
 * in the table use g_hover unchecked, so the tool may be active only between RegisterObjSelTool
 * and UnloadObjSelTool.
 */
#include "plugin/inspector/spanner_tool.h"

#include "plugin/inspector/hit_commands.h"
#include "plugin/inspector/hit_navigation.h"
#include "plugin/inspector/hit_test.h"
#include "plugin/inspector/hover.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/host_text.h"
#include "plugin/prefs/preferences.h"

#include <QScopedValueRollback>

namespace {

/// With one of these held, the pointer is the host's.
constexpr Modifiers kHostModifiers = MODIFIER_SHIFT | MODIFIER_ALT;
/// Older hosts show a new overlap level only at the next move.
constexpr int kFirstVersionWithReplay = 8;

Tool g_objSelTool;
std::optional<Hover> g_hover; ///< There from registration to unload.

/// Even when nothing is hit, it tells which page that was on.
CContentHit CopyOfHit(PageViewRef view)
{
    CContentHit hit = g_contentHit;
    hit.m_pageView = view;
    hit.m_pageIndex = AcroView::PageIndex(view);
    return hit;
}

void ObjSelToolDeactivate(Tool*)
{
    g_hover->Forget();
}

bool ObjSelToolKeyDown(Tool*, KeyCode key)
{
    // True tells the host that the key has been used; other keys are left to it.
    switch (key) {
    case KeyCode::Down: g_hover->RaiseLevel(); return true;
    case KeyCode::Up: g_hover->LowerLevel(); return true;
    default: return false;
    }
}

Atom ObjSelToolGetType(Tool* = nullptr)
{
    return AtomOf("MRVN:PDFVellumKitSel");
}

bool ObjSelToolHover(Tool*, PageViewRef view, DevicePoint point)
{
    if (g_busy)
        return false;
    if (AcroView::ModifierKeys() & kHostModifiers) {
        // The host handles this move, but the hover still learns where the pointer went.
        g_hover->PassOver(view, point);
        return false;
    }
    g_hover->MoveTo(view, point);
    return true;
}

bool ObjSelToolClick(Tool*, PageViewRef view, DevicePoint point)
{
    const Modifiers modifiers = AcroView::ModifierKeys();
    // Tested before g_busy, so that a click with Shift or Alt goes to the host even while the tool
    // is busy. Without them, a click during that time is swallowed.
    if (modifiers & kHostModifiers)
        return false;
    if (g_busy)
        return true;
    if (modifiers & MODIFIER_CTRL) {
        g_hover->RaiseLevel();
        if (g_hostMajorVersion >= kFirstVersionWithReplay)
            g_hover->MoveTo(view, point);
        return true;
    }
    if (g_hover->IsFlashing())
        return false;

    g_hover->CatchUp(view, point);
    // The rollback restores g_busy on whichever way the function is left.
    const QScopedValueRollback busy(g_busy, true);
    g_hover->FlashClick();
    if (g_clickForInfo)
        g_hover->TogglePopup();
    else
        NavigateToHit(CopyOfHit(view), DefaultTargetOf(g_contentHit.m_kind));
    return true;
}

bool ObjSelToolRightClick(Tool*, PageViewRef view, DevicePoint point)
{
    if (g_busy)
        return true;
    g_hover->CatchUp(view, point);
    {
        // The block ends the busy state before LookAgain runs, since the tool ignores hovering as
        // long as g_busy is set.
        const QScopedValueRollback busy(g_busy, true);
        RunHitContextMenu(CopyOfHit(view), point);
    }
    g_hover->LookAgain();
    return true;
}

void LetGoOfDocument(DocRef doc, void*)
{
    ForgetLastNavigation();
    // The hover does not exist before registration or after unloading, and then there is nothing
    // to forget.
    if (g_hover)
        g_hover->ForgetDocument(doc);
}

} // namespace

void RegisterObjSelTool()
{
    // Stands outside the Attempt, so that the callbacks find a hover even if registration breaks
    // off halfway.
    g_hover.emplace();
    Attempt([] {
        for (const Notification notification : {Notification::DocDidChange, Notification::DocWillClose})
            AcroView::RegisterNotification(notification, g_extensionID, MakeCallback(&LetGoOfDocument), nullptr);

        g_objSelTool = {.deactivate = MakeCallback(&ObjSelToolDeactivate),
                        .keyDown = MakeCallback(&ObjSelToolKeyDown),
                        .getType = MakeCallback(&ObjSelToolGetType),
                        .click = MakeCallback(&ObjSelToolClick),
                        .hover = MakeCallback(&ObjSelToolHover),
                        .rightClick = MakeCallback(&ObjSelToolRightClick)};
        AcroView::RegisterTool(&g_objSelTool);
    });
}

void UnloadObjSelTool()
{
    // The tool is put away while g_hover still exists, because its deactivate callback uses it. If
    // the host cannot say which tool is active, ours is taken not to be.
    if (AttemptOr(false, &IsObjSelToolActive))
        ToggleObjSelTool();
    g_hover.reset();
    g_showInfoPopups = g_findAnnots = g_findForms = g_findImages = g_findText = g_findPaths = g_findShadings = true;
}

void ToggleObjSelTool(void*)
{
    Attempt([] {
        Tool* const active = AcroView::ActiveTool();
        // Compared by type, after making sure that there is an active tool to ask.
        const bool isOurs = active != nullptr && AcroView::TypeOfTool(active) == ObjSelToolGetType();
        AcroView::SetActiveTool(isOurs ? AcroView::DefaultTool() : &g_objSelTool);
    });
}

bool IsObjSelToolActive()
{
    return AcroView::ActiveTool() == &g_objSelTool;
}

void ObjSelToolFollowView()
{
    if (g_hover)
        g_hover->ForgetHiddenHit();
}
