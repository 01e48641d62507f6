// The Spanner Tool over a page of very many elements.
#include "benchmarks.h"
#include "measure.h"
#include "plugin/inspector/content_hit.h"
#include "viewer_session.h"

#include <QAction>
#include <QApplication>

#include <stdexcept>

namespace {

constexpr int kRuns = 5;
constexpr int kFirstHoverRuns = 3;
constexpr int kMoves = 15;
constexpr int kFewMoves = 100;
constexpr int kManyMoves = 10'000;

/// Two points of the blank square, far enough apart that each move is a move.
constexpr QPointF kBlankPoints[] = {{kBlankSquare[0] + 40, kBlankSquare[1] + 40},
                                    {kBlankSquare[2] - 40, kBlankSquare[3] - 40}};
/// On a square and on a text run of the grid, well below the blank square.
constexpr QPointF kPathPoint{204.75, 198.75};
// Both points follow from the grid of CrowdedPage and must move with it. Column 100 of row 100
// starts at (204, 198) and holds a square up to (205.5, 199.5); column 101 starts at 206.04 and
// holds text. No cell is skipped before that row, so even columns hold squares.
constexpr QPointF kTextPoint{206.5, 198.5};

/// The page in a fresh viewer, at zoom 1, under the Spanner Tool.
class SpannerSession : public ViewerSession {
public:
    explicit SpannerSession(Documents& documents) : ViewerSession(documents.PathOf(Fixture::CrowdedPage))
    {
        PickTool();
    }

    // A reopened page needs the zoom and the tool set again, which the base's Reopen alone would
    // not do here.
    void Reopen()
    {
        ViewerSession::Reopen();
        PickTool();
    }

    /// Answers what the tool found.
    HitKind MoveTo(QPointF point)
    {
        bench.MovePointer(point);
        // Handles what the move left in the event queue before the plug-in's global hit is read.
        QApplication::processEvents();
        return g_contentHit.m_kind;
    }

    void MoveToBlank(int move)
    {
        // Even moves go to (440, 540) and odd ones to (560, 660), so successive numbers never
        // repeat a position.
        if (MoveTo(kBlankPoints[move % std::ssize(kBlankPoints)]) != HIT_NONE)
            throw std::runtime_error("The tool found something where nothing is");
    }

    /// Also shows that the tool works.
    void MoveToElement(int move)
    {
        const bool isPath = move % 2 == 0;
        if (MoveTo(isPath ? kPathPoint : kTextPoint) != (isPath ? HIT_PAGE_PATH : HIT_PAGE_TEXT))
            throw std::runtime_error("The tool missed an element");
    }

    Seconds RenderTime()
    {
        return MedianTime(kRuns, [&] {
            // A null image would make a quick and meaningless baseline, so it ends the benchmark.
            if (bench.RenderPage(Doc(), 0).isNull())
                throw std::runtime_error("The page was not rendered");
        });
    }

private:
    void PickTool()
    {
        bench.SetZoom(1.0);
        QAction& button = bench.ToolButton("MRVN:ObjectSelTool");
        // Triggering a checkable action can flip it, so a tool that is already picked is left
        // alone.
        if (!button.isChecked())
            button.trigger();
        Settle();
    }
};

} // namespace

double MeasureHover(Documents& documents)
{
    SpannerSession session(documents);
    // The first move over the page also parses it. Doing that here keeps the cost out of the timed
    // moves and proves that the tool finds elements at all.
    session.MoveToElement(0);
    int move = 0;
    const Seconds hover = MedianTime(kMoves, [&] { session.MoveToBlank(move++); });
    const Seconds render = session.RenderTime();
    Detail("hover", "seconds for a move", hover.count());
    Detail("hover", "seconds for rendering", render.count());
    return hover / render;
}

double MeasureFirstHover(Documents& documents)
{
    SpannerSession session(documents);
    // The page is reopened for each run, so that each timed move is the first on its document.
    const Seconds first = MedianTime(
        kFirstHoverRuns, [&] { session.MoveToBlank(0); }, [&] { session.Reopen(); });
    const Seconds render = session.RenderTime();
    Detail("first-hover", "seconds for the first move", first.count());
    Detail("first-hover", "seconds for rendering", render.count());
    return first / render;
}

double MeasureHoverMemory(Documents& documents)
{
    SpannerSession session(documents);
    const auto residentAfter = [&](int moves) {
        for (int move = 0; move < moves; ++move) {
            // Halving the number lets both helpers alternate: blank 0, path, blank 1, text. With
            // `move` itself, MoveToBlank would get only even numbers and stay on one point.
            if (move % 2 == 0)
                session.MoveToBlank(move / 2);
            else
                session.MoveToElement(move / 2);
        }
        TrimMemory();
        return ResidentMemory();
    };
    const std::int64_t few = residentAfter(kFewMoves);
    // The session goes on from the first figure, so only the remaining 9,900 moves are made to
    // reach 10,000. The two calls must keep this order.
    const std::int64_t many = residentAfter(kManyMoves - kFewMoves);
    Detail("hover-memory", QString("MB after %1 moves").arg(kFewMoves), static_cast<double>(few) / 1e6);
    Detail("hover-memory", QString("MB after %1 moves").arg(kManyMoves), static_cast<double>(many) / 1e6);
    return static_cast<double>(many) / static_cast<double>(few);
}
