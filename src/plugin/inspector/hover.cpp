/*
 * Keeps g_contentHit and all that shows it, namely selection, cursor, level labels and info popup,
 * in step with the pointer. MoveTo records the spot through PassOver, then Search runs the hit
 * test and either drops the old hit or has Select replace it. A change of overlap level takes
 * effect at the next search. The popup follows on a timer that Select starts and DropHit stops.
 */
#include "plugin/inspector/hover.h"

#include "plugin/inspector/hit_geometry.h"
#include "plugin/inspector/hit_test.h"
#include "plugin/inspector/info/info_text.h"
#include "plugin/inspector/info_popup.h"
#include "plugin/inspector/object_selection.h"
#include "plugin/inspector/spanner_tool.h"
#include "plugin/platform/frames.h"
#include "plugin/prefs/preferences.h"

#include <QScopedValueRollback>

namespace {

constexpr std::chrono::milliseconds kClickCursorTime(250);
constexpr std::chrono::milliseconds kPopupDelay(1000);
constexpr int kMarginPixels = 2;
constexpr int kJitterPixels = 5;

Fixed SelectionMargin(PageViewRef view)
{
    // The margin is fixed in pixels, so in page units it shrinks as the view is zoomed in.
    const FixedRect square = AcroView::RectToPage(view, {0, 0, kMarginPixels, kMarginPixels});
    return FixedDifference(square.right, square.left);
}

bool IsSameHit(const CContentHit& a, const CContentHit& b)
{
    // Chains are compared by length alone, so two stacked objects of the same kind, box and level
    // pass for one. Changing the overlap level sets m_forceReselect for that reason.
    return a.m_pageView == b.m_pageView && a.m_pageIndex == b.m_pageIndex && a.m_kind == b.m_kind
           && a.m_bbox == b.m_bbox && a.m_level == b.m_level && a.m_chain.size() == b.m_chain.size();
}

bool IsFarFrom(DevicePoint a, DevicePoint b)
{
    // A move of 5 pixels on both axes is still near; 6 on either one is far.
    return std::abs(a.x - b.x) > kJitterPixels || std::abs(a.y - b.y) > kJitterPixels;
}

bool IsOnScreen(const CContentHit& hit)
{
    return AcroView::DocViewOf(hit.m_pageView) == AcroView::ActiveDoc()
           && AcroView::PageIsVisible(hit.m_pageView, hit.m_pageIndex);
}

void ClearSelectionOf(PageViewRef view)
{
    AcroView::ClearSelection(AcroView::DocViewOf(view), true);
}

} // namespace

Hover::Spot Hover::Spot::At(PageViewRef view, DevicePoint point)
{
    return {view, AcroView::DocOf(AcroView::DocViewOf(view)), AcroView::PageIndex(view), point,
            AcroView::PointToPage(view, point)};
}

Hover::Hover()
{
    m_clickTimer.setSingleShot(true);
    m_clickTimer.callOnTimeout([this] { Attempt([this] { ShowCursor(); }); });
    m_popupTimer.setSingleShot(true);
    m_popupTimer.callOnTimeout([this] { PopupDelayTimerProc(); });
}

void Hover::MoveTo(PageViewRef view, DevicePoint point)
{
    Attempt([&] {
        PassOver(view, point);
        HideLevelLabels();
        if (g_showLevels)
            AcroView::DrawNow(view); // Before the labels are drawn at the new place.
        Search(Spot::At(view, point));
        ShowCursor();
        if (g_showLevels && g_contentHit.m_kind != HIT_NONE && !IsFlashing())
            ShowLevelLabels(g_contentHit, point, m_overlap.Level());
    });
}

void Hover::PassOver(PageViewRef view, DevicePoint point)
{
    // The distance is taken from the last recorded spot, so slow movement in small steps keeps the
    // overlap level.
    if (!m_last || IsFarFrom(m_last->device, point))
        m_overlap.PointerMovedAway();
    ForgetHiddenHit();
    // This must follow ForgetHiddenHit, which may reset m_last. If the spot cannot be read, m_last
    // stays as it was.
    Attempt([&] { m_last = Spot::At(view, point); });
}

void Hover::CatchUp(PageViewRef view, DevicePoint point)
{
    if (AttemptOr(false, [&] { return m_last != Spot::At(view, point); }))
        MoveTo(view, point);
}

void Hover::LookAgain()
{
    if (!m_last)
        return;
    MoveTo(m_last->view, m_last->device);
    // Even when the hit stays the same its text may have changed, and a popup with the old text is
    // closed. A failure to build the text counts as a change.
    if (!AttemptOr({}, &InfoPopupRect).isEmpty()
        && AttemptOr({}, [] { return BuildInfoText(g_contentHit); }) != m_popupText)
        HideInfoPopup();
}

void Hover::RaiseLevel()
{
    m_overlap.Raise();
    m_forceReselect = true;
}

void Hover::LowerLevel()
{
    m_overlap.Lower();
    m_forceReselect = true;
}

void Hover::TogglePopup()
{
    if (AttemptOr({}, &InfoPopupRect).isEmpty())
        ShowPopup();
    else
        HideInfoPopup();
}

void Hover::FlashClick()
{
    m_clickTimer.start(kClickCursorTime);
    Attempt([this] { ShowCursor(); });
}

void Hover::Forget()
{
    DropHit();
    m_last.reset();
    m_clickTimer.stop();
}

void Hover::ForgetDocument(DocRef doc)
{
    if (m_last && m_last->doc == doc)
        Forget();
}

void Hover::ForgetHiddenHit()
{
    if (g_contentHit.m_kind != HIT_NONE && !AttemptOr(false, [] { return IsOnScreen(g_contentHit); }))
        Forget();
}

void Hover::Search(const Spot& spot)
{
    const HitQuery query{spot.onPage, SelectionMargin(spot.view), m_overlap.Level()};
    auto [hit, passedOver] = HitTestPage(AcroView::PageOf(spot.view), query);
    if (hit.m_kind == HIT_NONE) {
        m_overlap.NothingFound(passedOver);
        DropHit();
        // DropHit clears the selection just where there was a hit before, so this view is cleared
        // on its own account.
        ClearSelectionOf(spot.view);
        return;
    }

    hit.m_pageView = spot.view;
    hit.m_pageIndex = spot.pageIndex;
    // The exchange stands first so that the flag is used up even if the hit differs anyway. A
    // search that finds nothing returns earlier and leaves it set.
    if (std::exchange(m_forceReselect, false) || !IsSameHit(hit, g_contentHit))
        Select(std::move(hit), query.margin);
}

void Hover::Select(CContentHit hit, Fixed margin)
{
    // This has to come first, since it clears the old hit's selection and would otherwise wipe out
    // the new one.
    DropHit();
    if (g_showObjSelect) {
        const FixedRect outline =
            hit.m_kind == HIT_ANNOT ? GrowRect(hit.m_bbox, margin) : ApplyInsets(hit.m_bbox, hit.m_insets);
        // The selection counts pages from 1, so page index 0 becomes 1.
        SetObjectSelection({hit.m_kind, AcroView::DocViewOf(hit.m_pageView), hit.m_pageIndex + 1, outline});
    }
    g_contentHit = std::move(hit);
    if (g_showInfoPopups && !g_clickForInfo)
        m_popupTimer.start(kPopupDelay);
}

void Hover::DropHit()
{
    m_popupTimer.stop();
    HideInfoPopup();
    HideLevelLabels();
    // The hit is emptied before the host is called, so nothing that runs meanwhile sees the old
    // one.
    if (const PageViewRef view = std::exchange(g_contentHit, {}).m_pageView)
        Attempt([view] { ClearSelectionOf(view); });
}

void Hover::ShowCursor()
{
    if (IsFlashing())
        m_cursors.ShowClick();
    else
        m_cursors.ShowForKind(g_contentHit.m_kind);
}

void Hover::ShowPopup()
{
    ForgetHiddenHit();
    if (g_contentHit.m_kind == HIT_NONE || !m_last)
        return;
    const QScopedValueRollback busy(g_busy, true);
    // The hit and pointer are captured as copies, so a reset of g_contentHit or m_last while the
    // text is built does not affect them.
    Attempt([this, hit = g_contentHit, pointer = m_last->device] {
        m_popupText = BuildInfoText(hit);
        ShowInfoPopup(hit.m_pageView, pointer, m_popupText, m_overlap.Level());
    });
}

void Hover::PopupDelayTimerProc()
{
    // A popup that falls due during other work is dropped, not postponed, as the timer fires once.
    if (!g_busy)
        ShowPopup();
}
