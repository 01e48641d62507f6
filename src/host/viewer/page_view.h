#pragma once

#include "host/viewer/overlay.h"
#include "host/viewer/page_input.h"
#include "host/viewer/page_layout.h"
#include "host/viewer/shown_page.h"
#include "hostapi/acro_view.h"

#include <QAbstractScrollArea>
#include <QTimer>

namespace host {

/// Shows one page of a document, or why it cannot. Points and rectangles are in device space.
///
/// What it tells of the page is never out of date: asking catches up with the document's changes.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    PageView(Document& document, PageViewRef ref);

    PageViewRef Ref() const { return m_ref; }

    int PageCount();
    int PageIndex();
    /// An index outside the document is ignored.
    void GoToPage(int index);
    bool HasPage();
    /// Throws when the page cannot be had.
    Page& GetPage();
    /// What the view says in place of the page; empty when all is well.
    QString Problem();
    /// A picture for the screen is being drawn; the last one is shown meanwhile.
    bool IsDrawing() const { return m_page.IsDrawing(); }

    const PageLayout& Layout();
    /// Without a zoom the page fits the window, whatever size either takes.
    void SetZoom(std::optional<double> zoom);
    void ZoomIn();
    void ZoomOut();

    /// What lies at the window's top left corner.
    QPoint Origin() const;
    QRect Aperture() const { return {Origin(), viewport()->size()}; }
    DevicePoint Pointer() const;
    void ScrollTo(QPoint origin);
    /// Of a rectangle that is too large to show, the top left corner counts.
    void ScrollToRect(const QRect& rect, int margin);

    // Drawing goes to the repaint that is under way, or else to the overlay.

    void SetDrawingColor(const QColor& color) { m_drawingColor = color; }
    void FillRect(const QRect& rect);
    /// The painter draws in device space until it is handed back.
    std::shared_ptr<QPainter> LendPainter();
    void TakeBackPainter(QPainter& painter);

    void Invalidate(const QRect& rect);
    void DrawNow();
    void BeginOperation();
    void EndOperation();

Q_SIGNALS:
    /// The page, the number of pages or the zoom may be another.
    void StateChanged();
    /// By the user's wish, not by fitting the page to a new size.
    void Zoomed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void CatchUp();
    void LayOut();
    void PaintPage(QPainter& painter);
    void PaintProblem(QPainter& painter);
    void NoteDrawing(QPainter& painter);
    bool IsPainting() const { return !m_framePainter.expired(); }

    PageViewRef m_ref;
    ShownPage m_page;
    std::optional<double> m_zoom;
    PageLayout m_layout;
    Overlay m_overlay;
    PageInput m_input{*this};
    QTimer m_catchUpTimer;
    /// A blank page says that it is being drawn, once that takes long enough to notice.
    QTimer m_drawingNoteTimer;
    bool m_isDrawingNoteDue = false;
    std::weak_ptr<QPainter> m_framePainter;
    QColor m_drawingColor = Qt::black;
    int m_openOperations = 0;
};

} // namespace host
