// Zooming on a page whose content takes seconds to run, against the first drawing of that page.
#include "benchmarks.h"
#include "host/viewer/document_tabs.h"
#include "host/viewer/page_view.h"
#include "host/viewer/viewer.h"
#include "measure.h"
#include "viewer_session.h"

#include <QApplication>

#include <stdexcept>

namespace {

constexpr int kFirstRuns = 3; // Each takes seconds.
constexpr int kZooms = 8;

class ZoomSession : public ViewerSession {
public:
    explicit ZoomSession(Documents& documents) : ViewerSession(documents.PathOf(Fixture::SlowPage)) {}

    host::PageView& Pages() { return bench.GetViewer().Window().Tabs().Active()->Pages(); }

    /// In or out by a step, and the repaint for the screen that follows.
    void Zoom(bool in)
    {
        in ? Pages().ZoomIn() : Pages().ZoomOut();
        Pages().viewport()->repaint();
    }

    /// Paints the window as the screen would have it, and waits until the picture at its zoom is there and shown.
    void PaintUntilDrawn()
    {
        Pages().viewport()->repaint();
        while (Pages().IsDrawing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Settle();
        if (!Pages().Problem().isEmpty())
            throw std::runtime_error("The page was not drawn: " + Pages().Problem().toStdString());
    }
};

} // namespace

double MeasureZoom(Documents& documents)
{
    ZoomSession session(documents);
    const Seconds first = MedianTime(kFirstRuns, [&] {
        session.Reopen();
        session.PaintUntilDrawn();
    });

    std::vector<double> zooms;
    std::vector<double> holds;
    zooms.reserve(kZooms);
    holds.reserve(kZooms);
    for (int zoom = 0; zoom < kZooms; ++zoom) {
        Seconds hold{};
        const Seconds whole = TimeOf([&] {
            hold = TimeOf([&] { session.Zoom(zoom % 2 == 0); });
            session.PaintUntilDrawn();
        });
        zooms.push_back(whole.count());
        holds.push_back(hold.count());
    }
    Detail("zoom", "seconds for the first drawing", first.count());
    Detail("zoom", "seconds for a zoom until its picture is shown", Median(zooms));
    Detail("zoom", "seconds that a zoom holds the window, at most", *std::ranges::max_element(holds));
    return Median(zooms) / first.count();
}
