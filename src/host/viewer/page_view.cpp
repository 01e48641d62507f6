/*
 * Shows a page in a scrolling viewport and keeps it in step with a document that may change at any
 * time. Queries about the page first run CatchUp, which reloads a page of an older revision and
 * lays it out again; a change also schedules this by timer. A repaint draws backdrop, page, notes,
 * draw procs and overlay in that order. Drawing requested outside a repaint goes to the overlay,
 * which is kept in window coordinates and therefore cleared when the view scrolls or the layout
 * changes.
 */
#include "host/viewer/page_view.h"

#include "host/pdf/document.h"
#include "host/viewer/draw_procs.h"
#include "host/viewer/guard.h"
#include "host/viewer/viewer.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace host {
namespace {

// Must stay in ascending order, because ZoomIn and ZoomOut search it by bisection.
constexpr auto kZoomSteps =
    std::to_array({0.01, 0.02, 0.05, 0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 8.0, 16.0, 32.0, 64.0});
/// A step that differs less than this from the fitted zoom would go unnoticed.
constexpr double kSmallestZoomChange = 1.02;
constexpr int kScrollStep = 32;
constexpr int kProblemMargin = 40;

void SetExtent(QScrollBar& bar, int canvas, int window)
{
    // A canvas of 1624 in a window of 1000 scrolls from 0 to 624; one that fits gets the range 0
    // to 0, which pins the origin there.
    bar.setRange(0, std::max(canvas - window, 0));
    bar.setPageStep(window);
    bar.setSingleStep(kScrollStep);
}

/// Darker than the window, so that white paper stands out in a light theme too.
QColor Backdrop(const QPalette& palette)
{
    constexpr int kDarkerPercent = 135;
    return palette.color(QPalette::Window).darker(kDarkerPercent);
}

/// A repaint goes to the window's backing store; a grab or a print, which wants the whole picture, elsewhere.
bool IsForScreen(const QPainter& painter, const QWidget& widget)
{
    QBackingStore* const store = widget.backingStore();
    return store != nullptr && painter.paintEngine() != nullptr
           && painter.paintEngine()->paintDevice() == store->paintDevice();
}

} // namespace

PageView::PageView(Document& document, PageViewRef ref) : m_ref(ref), m_page(document, [this] { viewport()->update(); })
{
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(tr("Page"));
    // paintEvent fills the whole exposed area itself, so Qt need not erase it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    m_catchUpTimer.setSingleShot(true);
    // The timer has no delay but waits for the event loop, and each start replaces the last, so a
    // burst of changes leads to one CatchUp.
    connect(&document, &Document::Changed, &m_catchUpTimer, qOverload<>(&QTimer::start));
    // What the page was recorded from may be about to go.
    connect(&document, &Document::Changed, this, [this] { m_page.Forget(); });
    connect(&document, &Document::Closing, this, [this] { m_page.Forget(); });
    connect(&document, &Document::RedrawRequested, this, [this] {
        // Unlike Forget, this keeps the recording and only marks the picture stale, so the page is
        // drawn again without being recorded again.
        m_page.Redraw();
        viewport()->update();
    });
    connect(&m_catchUpTimer, &QTimer::timeout, this, &PageView::CatchUp);
    m_drawingNoteTimer.setSingleShot(true);
    connect(&m_drawingNoteTimer, &QTimer::timeout, this, [this] {
        m_isDrawingNoteDue = true;
        viewport()->update();
    });
    LayOut();
}

int PageView::PageCount()
{
    CatchUp();
    return m_page.Count();
}

int PageView::PageIndex()
{
    CatchUp();
    return m_page.Index();
}

void PageView::GoToPage(int index)
{
    // PageCount catches up first, so the index is checked against the document as it is now.
    // Asking for the page already shown keeps the scroll position.
    if (index < 0 || index >= PageCount() || index == PageIndex())
        return;
    m_page.Load(index);
    m_overlay.Clear();
    // Only the vertical position starts afresh; the horizontal one is kept as far as the new range
    // allows.
    verticalScrollBar()->setValue(0);
    LayOut();
}

bool PageView::HasPage()
{
    CatchUp();
    return m_page.Exists();
}

Page& PageView::GetPage()
{
    CatchUp();
    return m_page.Get();
}

QString PageView::Problem()
{
    CatchUp();
    return m_page.Problem();
}

const PageLayout& PageView::Layout()
{
    CatchUp();
    return m_layout;
}

void PageView::SetZoom(std::optional<double> zoom)
{
    const QPoint middle = viewport()->rect().center();
    // The page point in the middle of the window is taken with the old layout, then mapped through
    // the new one and scrolled back to the middle. It has to be read before m_zoom changes.
    const QPointF anchor = Layout().ToPage(QPointF(Origin() + middle));
    m_zoom = zoom;
    LayOut();
    const DevicePoint moved = ToDevicePoint(m_layout.ToDevice(anchor));
    ScrollTo(QPoint(moved.x, moved.y) - middle);
    Q_EMIT Zoomed();
}

void PageView::ZoomIn()
{
    // At zoom 0.99 the search looks beyond 1.0098 and finds 1.25, passing over the barely
    // different 1.0.
    const auto* const next = std::ranges::upper_bound(kZoomSteps, Layout().Zoom() * kSmallestZoomChange);
    if (next != kZoomSteps.end())
        SetZoom(*next);
}

void PageView::ZoomOut()
{
    // At zoom 1.01 the search looks from about 0.99, finds 1.0 and takes the step before it, 0.75.
    const auto* const next = std::ranges::lower_bound(kZoomSteps, Layout().Zoom() / kSmallestZoomChange);
    if (next != kZoomSteps.begin())
        SetZoom(*std::prev(next));
}

QPoint PageView::Origin() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

DevicePoint PageView::Pointer() const
{
    return ToDevicePoint(m_input.Pointer() + Origin());
}

void PageView::ScrollTo(QPoint origin)
{
    horizontalScrollBar()->setValue(origin.x());
    verticalScrollBar()->setValue(origin.y());
}

void PageView::ScrollToRect(const QRect& rect, int margin)
{
    const QSize window = viewport()->size();
    margin = std::clamp(margin, 0, std::min(window.width(), window.height()));
    const QRect wanted = rect.adjusted(-margin, -margin, margin, margin);
    // The inner maximum scrolls just far enough to show the far edge, and the outer minimum lets
    // the near edge win. With the origin at 0 and a window 1000 wide, a rectangle from 1200 to
    // 1300 scrolls to 300; one already in view moves nothing.
    ScrollTo({std::min(std::max(Origin().x(), wanted.x() + wanted.width() - window.width()), wanted.x()),
              std::min(std::max(Origin().y(), wanted.y() + wanted.height() - window.height()), wanted.y())});
}

void PageView::FillRect(const QRect& rect)
{
    const QRect visible = rect & Aperture();
    if (visible.isEmpty())
        return;
    const std::shared_ptr<QPainter> painter = LendPainter();
    painter->fillRect(visible, m_drawingColor);
    // Matches the save in LendPainter.
    painter->restore();
    if (!IsPainting()) {
        // The overlay counts from the window's corner, so the origin is taken off. During a
        // repaint the fill is already in the frame and needs no mark.
        m_overlay.MarkDrawn(visible.translated(-Origin()));
        viewport()->update(visible.translated(-Origin()));
    }
}

// Gives the frame's painter during a repaint and the overlay's otherwise. Each loan saves the
// painter's state, so it must be matched by one restore, here or in TakeBackPainter.
std::shared_ptr<QPainter> PageView::LendPainter()
{
    std::shared_ptr<QPainter> painter = m_framePainter.lock();
    if (!painter) {
        m_overlay.Fit(viewport()->size(), devicePixelRatio());
        painter = m_overlay.Painter();
    }
    painter->save();
    painter->setTransform(QTransform::fromTranslate(-Origin().x(), -Origin().y()));
    painter->setFont(font());
    return painter;
}

void PageView::TakeBackPainter(QPainter& painter)
{
    painter.restore();
    // What the borrower drew is not known here, so the overlay is asked for the area.
    if (!IsPainting())
        viewport()->update(m_overlay.FindDrawn());
}

void PageView::Invalidate(const QRect& rect)
{
    const QRect area = (rect & Aperture()).translated(-Origin());
    // Erasing lets the page show through again where the overlay had been drawn on.
    m_overlay.Erase(area);
    viewport()->update(area);
}

void PageView::DrawNow()
{
    // Delivers the pending repaint at once instead of waiting for the event loop. Within a repaint
    // this would start another inside it.
    if (!IsPainting())
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void PageView::BeginOperation()
{
    // Operations nest: updates stay off until the outermost one ends. An end without a beginning
    // is ignored, so the count cannot fall below zero.
    ++m_openOperations;
    viewport()->setUpdatesEnabled(false);
}

void PageView::EndOperation()
{
    if (m_openOperations > 0 && --m_openOperations == 0)
        viewport()->setUpdatesEnabled(true);
}

void PageView::paintEvent(QPaintEvent* event)
{
    Guard::Current().RunPainting([&] {
        CatchUp();
        const auto painter = std::make_shared<QPainter>(viewport());
        // While this is set, IsPainting is true and LendPainter hands out the frame's painter. It
        // is declared after the painter, so the old value is back before paintEvent lets go of the
        // painter, even on an exception.
        const QScopedValueRollback painting(m_framePainter, std::weak_ptr(painter));
        painter->fillRect(event->rect(), Backdrop(palette()));
        if (m_page.Exists())
            PaintPage(*painter);
        // Comes after PaintPage, which may have just started a drawing or obtained a picture.
        NoteDrawing(*painter);
        if (!m_page.Problem().isEmpty())
            PaintProblem(*painter);
        if (m_page.Exists())
            DrawProcs::Current().Draw(m_ref, ToDeviceRect(event->rect().translated(Origin())));
        m_overlay.Paint(*painter);
    });
}

void PageView::resizeEvent(QResizeEvent*)
{
    LayOut();
}

void PageView::scrollContentsBy(int, int)
{
    m_overlay.Clear();
    viewport()->update();
}

void PageView::CatchUp()
{
    if (m_page.IsCurrent())
        return;
    const int index = m_page.Index();
    m_page.Load(index);
    // Load cuts the index to the last page: at index 4, a document reduced to three pages shows
    // index 2, and what was drawn over the old page must go.
    if (m_page.Index() != index)
        m_overlay.Clear();
    LayOut();
}

void PageView::LayOut()
{
    const QSize window = viewport()->size();
    const PageLayout layout = m_page.LayOut(m_zoom, window);
    // Stores the new layout and compares it with the old one, so an unchanged layout keeps the
    // overlay.
    if (std::exchange(m_layout, layout) != layout)
        m_overlay.Clear();
    SetExtent(*horizontalScrollBar(), layout.Canvas().width(), window.width());
    SetExtent(*verticalScrollBar(), layout.Canvas().height(), window.height());
    viewport()->update();
    Q_EMIT StateChanged();
}

void PageView::PaintPage(QPainter& painter)
{
    const QRect page = m_layout.PageRect();
    // The screen can show a stopgap and repaint later; a grab or print has one chance, so it waits
    // for the picture.
    const auto wait = IsForScreen(painter, *viewport()) ? ShownPage::Wait::No : ShownPage::Wait::Yes;
    // The corner is in window coordinates, but the visible part counts from the page's corner.
    // With the page at (12, 12) and the origin at (0, 100), the corner is (12, -88) and the part
    // starts at (0, 88).
    m_page.Paint(painter, page.topLeft() - Origin(), m_layout.Zoom(), (page & Aperture()).translated(-page.topLeft()),
                 Viewer::Current().drawingTimeLimit, wait);
}

void PageView::NoteDrawing(QPainter& painter)
{
    if (!m_page.ShowsNothingYet()) {
        m_drawingNoteTimer.stop();
        m_isDrawingNoteDue = false;
    } else if (m_isDrawingNoteDue) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(m_layout.PageRect().translated(-Origin()) & viewport()->rect(), Qt::AlignCenter,
                         tr("Drawing the page\u2026"));
    } else if (!m_drawingNoteTimer.isActive()) {
        // Started only when idle, since restarting it at each repaint would keep putting the note
        // off.
        m_drawingNoteTimer.start(Viewer::Current().drawingNoteDelay);
    }
}

void PageView::PaintProblem(QPainter& painter)
{
    const QRect room = viewport()->rect().adjusted(kProblemMargin, 0, -kProblemMargin, 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, m_page.Problem());
}

} // namespace host
