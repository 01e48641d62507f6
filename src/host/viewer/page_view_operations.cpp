// The AcroView operations on page views: pages, coordinates and drawing.
#include "host/core/fixed.h"
#include "host/core/tables.h"
#include "host/pdf/page.h"
#include "host/viewer/acro_view_table.h"
#include "host/viewer/doc_view.h"
#include "host/viewer/draw_procs.h"

#include <QPointer>

namespace host {
namespace {

// Adds to the port a plug-in sees what ReleasePort needs. The QPointer turns null if the view is
// destroyed first, and the shared pointer keeps the painter alive during the loan.
struct LentPort : Port {
    QPointer<PageView> view;
    std::shared_ptr<QPainter> sharedPainter;
};

PageView& Pages(PageViewRef view)
{
    return DocView::Of(view).Pages();
}

DocViewRef DocViewOf(PageViewRef view)
{
    return DocView::Of(view).Ref();
}

PageRef PageOf(PageViewRef view)
{
    // Yields no null pointer: GetPage throws when the page cannot be had.
    return &Pages(view).GetPage();
}

std::int32_t PageIndex(PageViewRef view)
{
    return Pages(view).PageIndex();
}

void GoToPage(PageViewRef view, std::int32_t index)
{
    Pages(view).GoToPage(index);
}

bool PageIsVisible(PageViewRef view, std::int32_t index)
{
    // HasPage is asked too because the index is kept even when its page failed to load.
    return Pages(view).HasPage() && Pages(view).PageIndex() == index;
}

void BeginOperation(PageViewRef view)
{
    Pages(view).BeginOperation();
}

void EndOperation(PageViewRef view)
{
    Pages(view).EndOperation();
}

DeviceRect Aperture(PageViewRef view)
{
    return ToDeviceRect(Pages(view).Aperture());
}

void ScrollToRect(PageViewRef view, const DeviceRect& rect, std::int32_t margin)
{
    Pages(view).ScrollToRect(ToQRect(rect), margin);
}

DeviceRect AnnotDeviceRect(PageViewRef view, Annot annot)
{
    PageView& pages = Pages(view);
    // The bounds go through UprightToDevice, which skips the upright transform; RectToDevice below
    // applies it, as its rectangles are in page coordinates.
    return pages.Layout().UprightToDevice(pages.GetPage().AnnotBounds(annot));
}

DeviceRect RectToDevice(PageViewRef view, const FixedRect& rect)
{
    return Pages(view).Layout().ToDevice(rect);
}

FixedRect RectToPage(PageViewRef view, const DeviceRect& rect)
{
    return Pages(view).Layout().ToPage(rect);
}

FixedPoint PointToPage(PageViewRef view, DevicePoint point)
{
    return Pages(view).Layout().ToPage(point);
}

DevicePoint PointToDevice(PageViewRef view, FixedPoint point)
{
    return Pages(view).Layout().ToDevice(point);
}

void RegisterDrawProc(Callback<PageDrawProc> callback, void* clientData)
{
    // The callback and its client data travel as a pair, and UnregisterDrawProc passes the same
    // pair.
    DrawProcs::Current().Register({callback, clientData});
}

void UnregisterDrawProc(Callback<PageDrawProc> callback, void* clientData)
{
    DrawProcs::Current().Unregister({callback, clientData});
}

void SetDrawingColor(PageViewRef view, const RgbColor& color)
{
    // Each share is cut to between 0 and 1 before it becomes a float, so a component of 2.0 counts
    // as 1.0.
    const auto share = [](Fixed value) { return static_cast<float>(FixedToFloat(std::clamp(value, 0, kFixedOne))); };
    Pages(view).SetDrawingColor(QColor::fromRgbF(share(color.red), share(color.green), share(color.blue)));
}

void OutlineRect(PageViewRef view, const DeviceRect& rect, std::int32_t lineWidth)
{
    const QRect outer = ToQRect(rect);
    // A negative width becomes 0 and draws nothing, because inner then equals outer. The upper
    // bound keeps a huge width from overflowing the adjustment below.
    const int width = std::clamp(lineWidth, 0, std::min(outer.width(), outer.height()));
    const QRect inner = outer.adjusted(width, width, -width, -width);
    // The region splits the frame into rectangles that do not overlap. A 10 by 6 rectangle with
    // width 1 has an 8 by 4 hole; with width 3 the hole has no height, counts as invalid, and the
    // whole rectangle is filled.
    for (const QRect& side : QRegion(outer) - (inner.isValid() ? inner : QRect()))
        Pages(view).FillRect(side);
}

void FillRect(PageViewRef view, const DeviceRect& rect)
{
    Pages(view).FillRect(ToQRect(rect));
}

void InvalidateRect(PageViewRef view, const DeviceRect& rect)
{
    Pages(view).Invalidate(ToQRect(rect));
}

void DrawNow(PageViewRef view)
{
    Pages(view).DrawNow();
}

Port* AcquirePort(PageViewRef view)
{
    PageView& pages = Pages(view);
    const std::shared_ptr<QPainter> painter = pages.LendPainter();
    // The caller owns the port until it passes it to ReleasePort. Origin and pointer are those of
    // this moment and do not follow later scrolling.
    return new LentPort{
        {pages.viewport(), painter.get(), ToDevicePoint(pages.Origin()), pages.Pointer()}, &pages, painter};
}

// Takes only ports made by AcquirePort, since the cast relies on the object being a LentPort. Null
// is accepted and does nothing.
void ReleasePort(Port* port)
{
    // Owning the port from the start frees it even if the view is gone or handing back the painter
    // throws.
    const std::unique_ptr<LentPort> lent(static_cast<LentPort*>(port));
    if (lent && lent->view)
        lent->view->TakeBackPainter(*lent->sharedPainter);
}

} // namespace

// The operations above have internal linkage, so this is where they are made reachable. Each
// template argument is the function in this file, and the AcroView name beside it picks the entry,
// so the two must have matching signatures.
void BindPageViewOperations(Tables& tables)
{
    tables.Bind<DocViewOf>(AcroView::DocViewOf);
    tables.Bind<PageOf>(AcroView::PageOf);
    tables.Bind<PageIndex>(AcroView::PageIndex);
    tables.Bind<GoToPage>(AcroView::GoToPage);
    tables.Bind<PageIsVisible>(AcroView::PageIsVisible);
    tables.Bind<BeginOperation>(AcroView::BeginOperation);
    tables.Bind<EndOperation>(AcroView::EndOperation);
    tables.Bind<Aperture>(AcroView::Aperture);
    tables.Bind<ScrollToRect>(AcroView::ScrollToRect);

    tables.Bind<AnnotDeviceRect>(AcroView::AnnotDeviceRect);
    tables.Bind<RectToDevice>(AcroView::RectToDevice);
    tables.Bind<RectToPage>(AcroView::RectToPage);
    tables.Bind<PointToPage>(AcroView::PointToPage);
    tables.Bind<PointToDevice>(AcroView::PointToDevice);

    tables.Bind<RegisterDrawProc>(AcroView::RegisterDrawProc);
    tables.Bind<UnregisterDrawProc>(AcroView::UnregisterDrawProc);
    tables.Bind<SetDrawingColor>(AcroView::SetDrawingColor);
    tables.Bind<OutlineRect>(AcroView::OutlineRect);
    tables.Bind<FillRect>(AcroView::FillRect);
    tables.Bind<InvalidateRect>(AcroView::InvalidateRect);
    tables.Bind<DrawNow>(AcroView::DrawNow);
    tables.Bind<AcquirePort>(AcroView::AcquirePort);
    tables.Bind<ReleasePort>(AcroView::ReleasePort);
}

} // namespace host
