/*
 * Outlines an object by way of the host's document selection. SetObjectSelection gives the host a
 * heap copy of the OBJSELECTION, which comes back to the server's callbacks as their data. Gaining
 * the selection registers a draw procedure and invalidates the object's rectangle; losing it
 * unregisters the procedure and deletes the copy. RegisterObjectSelectionServer has to run first,
 * as it fills the globals that the callbacks use.
 */
#include "plugin/inspector/object_selection.h"

#include "plugin/inspector/info_popup.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/host_text.h"

namespace {

constexpr int kOutlineWidth = 2;
constexpr int kEdgeWidth = 1;
constexpr int kScrollMargin = 5;

// The host is given its address, so it has to last as long as the registration.
SelectionServer g_objSelServer;
Callback<PageDrawProc> g_objSelDrawProc;

// Components that are not named are zero, and a kind that none of the tests accepts is outlined in
// black.
RgbColor OutlineColor(HitKind kind)
{
    if (kind == HIT_ANNOT)
        return {.blue = kFixedOne};
    if (IsFormKind(kind))
        return {.green = kFixedOne};
    if (IsImageKind(kind))
        return {.red = kFixedOne};
    if (IsPathKind(kind))
        return {.red = kFixedOne, .green = kFixedOne};
    if (IsShadingKind(kind))
        return {.green = kFixedOne, .blue = kFixedOne};
    return {};
}

/// Dark along a light outline and light along a dark one, so that an outline shows on a fill of its own colour.
RgbColor EdgeColor(const RgbColor& outline)
{
    // Weighted by how bright each component looks. Yellow comes to 89 percent and gets a dark
    // edge; red comes to 30 and blue to 11, and they get a white one.
    const Fixed lightness = (outline.red * 30 + outline.green * 59 + outline.blue * 11) / 100;
    return lightness > kFixedOne / 2 ? RgbColor{} : RgbColor{kFixedOne, kFixedOne, kFixedOne};
}

void DrawOutline(PageViewRef view, const DeviceRect& rect, HitKind kind)
{
    const RgbColor color = OutlineColor(kind);
    AcroView::SetDrawingColor(view, color);
    AcroView::OutlineRect(view, rect, kOutlineWidth);

    const DeviceRect inside{rect.left + kOutlineWidth, rect.top + kOutlineWidth, rect.right - kOutlineWidth,
                            rect.bottom - kOutlineWidth};
    // A rectangle up to 4 units wide or high has nothing left inside its outline, so it goes
    // without the edge.
    if (inside.right <= inside.left || inside.bottom <= inside.top)
        return;
    AcroView::SetDrawingColor(view, EdgeColor(color));
    AcroView::OutlineRect(view, inside, kEdgeWidth);
}

const OBJSELECTION& SelectionOf(const void* data)
{
    return *static_cast<const OBJSELECTION*>(data);
}

bool IsShownIn(PageViewRef view, const OBJSELECTION& selection)
{
    // m_pageNum counts from 1, the host's pages from 0. The view must also show the selection's
    // own document.
    return AcroView::DocViewOf(view) == selection.m_doc && AcroView::PageIsVisible(view, selection.m_pageNum - 1);
}

void DrawObjectSelection(PageViewRef view, const DeviceRect*, void* data)
{
    Attempt([view, &selection = SelectionOf(data)] {
        if (!IsShownIn(view, selection))
            return;
        // Converted from page space at every drawing, so the outline follows scrolling and
        // zooming.
        DrawOutline(view, AcroView::RectToDevice(view, selection.m_rect), selection.m_kind);
    });
}

void InvalidateOutline(const OBJSELECTION& selection)
{
    const PageViewRef view = AcroView::PageViewOf(selection.m_doc);
    if (!IsShownIn(view, selection))
        return;
    HideInfoPopup(); // Or the rectangle would be cut out of it.
    AcroView::InvalidateRect(view, AcroView::RectToDevice(view, selection.m_rect));
}

void ObjSelGettingSelection(DocViewRef, void* data)
{
    Attempt([data] {
        // The draw procedure is registered together with this selection's data; unregistering
        // names the same pair.
        AcroView::RegisterDrawProc(g_objSelDrawProc, data);
        InvalidateOutline(SelectionOf(data));
    });
}

void ObjSelLosingSelection(DocViewRef, void* data, bool highlight)
{
    // Takes the copy back from the host before anything can fail, so it is deleted even if the
    // redrawing is cut short.
    const std::unique_ptr<const OBJSELECTION> selection(&SelectionOf(data));
    Attempt([&] {
        // Comes before the repaint, or DrawNow would draw the outline once more. The copy itself
        // lives until the function ends, as the lines below still read it.
        AcroView::UnregisterDrawProc(g_objSelDrawProc, data);
        if (highlight) {
            InvalidateOutline(*selection);
            AcroView::DrawNow(AcroView::PageViewOf(selection->m_doc));
        }
    });
}

void ObjSelShowSelection(DocViewRef doc, void* data)
{
    Attempt([doc, &selection = SelectionOf(data)] {
        const PageViewRef view = AcroView::PageViewOf(doc);
        // The page is drawn once, where it comes to rest.
        AcroView::BeginOperation(view);
        // An Attempt of its own, so that EndOperation is reached and the view resumes drawing even
        // if the page cannot be shown.
        Attempt([&] {
            AcroView::GoToPage(view, selection.m_pageNum - 1);
            // The device rectangle depends on what the view shows, so it is computed only after
            // the page has been turned.
            AcroView::ScrollToRect(view, AcroView::RectToDevice(view, selection.m_rect), kScrollMargin);
        });
        AcroView::EndOperation(view);
    });
}

} // namespace

void RegisterObjectSelectionServer()
{
    Attempt([] {
        g_objSelDrawProc = MakeCallback(&DrawObjectSelection);
        g_objSelServer = {.getType = MakeCallback(&GetObjectSelectionType),
                          .gettingSelection = MakeCallback(&ObjSelGettingSelection),
                          .losingSelection = MakeCallback(&ObjSelLosingSelection),
                          .showSelection = MakeCallback(&ObjSelShowSelection)};
        AcroView::RegisterSelectionServer(&g_objSelServer);
    });
}

Atom GetObjectSelectionType()
{
    // The host finds the server for a selection by this type, so SetObjectSelection and the
    // server's getType both take it from here.
    return AtomOf("MRVN:ObjectSelection");
}

void SetObjectSelection(const OBJSELECTION& selection)
{
    auto data = std::make_unique<OBJSELECTION>(selection);
    // The copy belongs to this function until the call has returned; only then is it let go.
    AcroView::SetSelection(selection.m_doc, GetObjectSelectionType(), data.get(), true);
    static_cast<void>(data.release()); // ObjSelLosingSelection deletes it.
}
