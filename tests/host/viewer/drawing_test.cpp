/*
 * Checks what is drawn over and under a page. Fills and outlines made outside a repaint lie in an
 * overlay above the page, while registered draw procedures run as part of a repaint, below that
 * overlay. The tests share one scrolled view, draw in device space and read single pixels back.
 * Reading a pixel grabs the window and so repaints it, which is why repaints have to be counted
 * before pixels are looked at.
 */
#include "viewer_test.h"

#include <QPainter>
#include <QTest>

namespace {

constexpr RgbColor kFixedGreen{0, kFixedOne, 0};
constexpr RgbColor kFixedBlue{0, 0, kFixedOne};

class Drawing : public ViewerTest {
protected:
    /// Scrolled, so that device space is not the window's.
    void SetUp() override
    {
        bench.OpenBytes(Pdf({}, 2));
        bench.SetZoom(3);
        Pages().ScrollTo({400, 500});
        view = bench.PageView();
        // Handles what opening, zooming and scrolling left pending, so that a test does not count
        // it among its own repaints.
        QApplication::processEvents();
    }

    void Fill(const RgbColor& color, const DeviceRect& rect)
    {
        AcroView::SetDrawingColor(view, color);
        AcroView::FillRect(view, rect);
    }

    /// Notes what is repainted, in device space.
    void WatchRepaints()
    {
        // Captures nothing: the list comes back through the data pointer that was given at
        // registration.
        const auto note = [](PageViewRef, const DeviceRect* update, void* seen) {
            static_cast<std::vector<DeviceRect>*>(seen)->push_back(*update);
        };
        AcroView::RegisterDrawProc({note}, &repaints);
    }

    PageViewRef view = nullptr;
    std::vector<DeviceRect> repaints;
};

TEST_F(Drawing, OverlayStaysUntilInvalidated)
{
    Fill(kFixedGreen, {500, 600, 540, 640});
    AcroView::SetDrawingColor(view, kFixedBlue);
    AcroView::OutlineRect(view, {500, 600, 540, 640}, 2);
    // The right and bottom edges are exclusive and the outline lies inside the rectangle. With a
    // width of 2 it takes columns 500 and 501, column 502 is still fill, and row 639 is the last
    // one drawn.
    EXPECT_THAT((std::array{Shown(499, 620), Shown(500, 620), Shown(501, 620), Shown(502, 620), Shown(520, 639),
                            Shown(520, 640)}),
                testing::ElementsAre(kWhite, kBlue, kBlue, kGreen, kBlue, kWhite));

    AcroView::InvalidateRect(view, {500, 600, 520, 640});
    EXPECT_EQ(Shown(519, 620), kWhite);
    EXPECT_EQ(Shown(520, 620), kGreen);
}

TEST_F(Drawing, OverlayGoesWhenThePageMoves)
{
    const std::function<void()> moves[] = {[&] {
                                               Pages().ScrollTo({410, 500});
                                           },
                                           [&] { bench.SetZoom(4); }, [&] { AcroView::GoToPage(view, 1); }};
    for (const auto& move : moves) {
        // The rectangle spans the whole range of coordinates, so it also tries the clipping to the
        // view at its extremes.
        Fill(kFixedGreen, {kFixedMin, kFixedMin, kFixedMax, kFixedMax});
        EXPECT_EQ(Shown(Pages().Origin().x() + 50, Pages().Origin().y() + 50), kGreen);
        move();
        // The origin is read again because a move may change it.
        EXPECT_EQ(Shown(Pages().Origin().x() + 50, Pages().Origin().y() + 50), kWhite);
    }
}

TEST_F(Drawing, PortDrawsInDeviceSpaceAndRepaintsNoMoreThanThat)
{
    bench.MovePointer({200, 592});
    WatchRepaints();
    Port* const port = AcroView::AcquirePort(view);
    EXPECT_EQ(port->origin, (DevicePoint{400, 500}));
    EXPECT_EQ(port->pointer, AcroView::PointToDevice(view, {FixedFromInt(200), FixedFromInt(592)}));
    // Here 30 and 20 are a width and a height, which gives the right edge 530 and the bottom edge
    // 620 expected below. The green fill lies within that area and adds nothing to it.
    port->painter->fillRect(500, 600, 30, 20, Qt::blue);
    Fill(kFixedGreen, {500, 600, 510, 610});
    AcroView::ReleasePort(port);

    AcroView::DrawNow(view);
    EXPECT_THAT(repaints, testing::ElementsAre(DeviceRect{500, 600, 530, 620}));
    EXPECT_EQ(Shown(505, 605), kGreen);
    EXPECT_EQ(Shown(529, 619), kBlue);
}

TEST_F(Drawing, RepaintWaitsForTheLastEndOperation)
{
    WatchRepaints();
    AcroView::BeginOperation(view);
    AcroView::BeginOperation(view);
    AcroView::InvalidateRect(view, {500, 600, 510, 610});
    AcroView::EndOperation(view);
    AcroView::DrawNow(view);
    EXPECT_TRUE(repaints.empty());
    AcroView::EndOperation(view);
    AcroView::DrawNow(view);
    EXPECT_EQ(repaints.size(), 1U);
}

void DrawOnce(PageViewRef view, const DeviceRect*, void* data)
{
    // Comes first, so that the DrawNow below cannot lead back into this procedure.
    AcroView::UnregisterDrawProc({DrawOnce}, data);
    AcroView::SetDrawingColor(view, kFixedBlue);
    AcroView::FillRect(view, {500, 600, 540, 640});
    AcroView::DrawNow(view);
}

TEST_F(Drawing, ProcedureDrawsUnderTheOverlayForOneRepaint)
{
    Fill(kFixedGreen, {500, 600, 520, 640});
    AcroView::RegisterDrawProc({DrawOnce}, nullptr);
    // Each look is a repaint of its own. At 510 the overlay hides the blue, at 530 the blue shows,
    // and the last look finds white because the procedure has removed itself and its drawing was
    // not kept.
    EXPECT_EQ(Shown(510, 610), kGreen);
    AcroView::RegisterDrawProc({DrawOnce}, nullptr);
    EXPECT_EQ(Shown(530, 610), kBlue);
    EXPECT_EQ(Shown(530, 610), kWhite);
}

TEST_F(Drawing, FailingProcedureIsReportedOnceAndAfterTheRepaint)
{
    AcroView::RegisterDrawProc({[](PageViewRef, const DeviceRect*, void*) { AcroView::DocOf(nullptr); }}, nullptr);
    WatchRepaints();
    bench.PageWindow().grab();
    bench.PageWindow().grab();
    EXPECT_EQ(repaints.size(), 2U);

    // Two grabs were drawn, yet one message is expected, and it comes up only once events are
    // processed.
    dialogs.ExpectMessage("bad parameter");
    QApplication::processEvents();
}

} // namespace
