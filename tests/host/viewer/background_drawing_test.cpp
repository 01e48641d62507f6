/*
 * Exercises page drawing that goes on while the window's event loop turns. A page of many
 * translucent layers keeps a drawing under way long enough to look at the state in between:
 * IsDrawing tells whether one is running, OnScreen reads what was last painted, and
 * WaitForThePicture lets it finish. A test typically changes the zoom, position or contents,
 * repaints at once to start the drawing, and compares pixels during and after it.
 */
#include "viewer_test.h"

#include <QBackingStore>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

/// Half transparent white layers over all of the page but kSquare: recording them takes little, drawing them long.
constexpr int kLayers = 500;

using namespace std::chrono_literals;

class BackgroundDrawing : public ViewerTest {
protected:
    /// The first picture is there, unless it is to be drawn as for the screen.
    DocRef OpenSlowPage(bool waitForThePicture = true)
    {
        PdfBuilder pdf;
        // The path holds the whole page and the square inside it. By the even-odd rule of f* the
        // square is enclosed twice and left unpainted, so the red drawn first stays pure under all
        // the layers.
        const QByteArray layer = "0 0 612 792 re 100 200 100 100 re f*\n";
        pdf.AddPage("1 0 0 rg 100 200 100 100 re f 1 g /Half gs " + layer.repeated(kLayers),
                    "/Resources << /ExtGState << /Half << /ca 0.5 >> >> >>");
        pdf.AddPage("0 0 1 rg 100 200 100 100 re f");
        const DocRef doc = bench.OpenBytes(pdf.Build());
        // The grab returns once the picture is drawn. The repaint returns with the drawing still
        // under way and no earlier picture to show.
        if (waitForThePicture)
            bench.PageWindow().grab();
        else
            Pages().viewport()->repaint();
        return doc;
    }

    /// Zooms in, and lets the window paint itself as it would on screen.
    void ZoomIn()
    {
        Pages().ZoomIn();
        // A repaint paints before it returns, where update() would only post an event, so a test
        // can ask IsDrawing right after this call.
        Pages().viewport()->repaint();
    }

    /// What the window has painted for the screen, which a grab would wait for.
    QRgb OnScreen(int x, int y)
    {
        // x and y count from the corner of the scrolled area, as the rectangles of RectToDevice
        // do. With an origin of (300, 0), x = 310 is 10 pixels from the viewport's left edge;
        // mapTo then adds the viewport's place in the window, which is what the backing store
        // covers.
        const QPoint point = Pages().viewport()->mapTo(&Window(), QPoint(x, y) - Pages().Origin());
        const auto* const screen = dynamic_cast<QImage*>(Window().backingStore()->paintDevice());
        if (screen == nullptr)
            throw std::logic_error("The window is not painted into an image");
        // The image counts device pixels: at a ratio of 2, the point (10, 20) is found at (20,
        // 40).
        return screen->pixel(point * screen->devicePixelRatio());
    }

    /// Anything but paper across the middle of the page.
    bool IsMiddleInked()
    {
        // The band is 121 pixels wide and 31 high: 60 to either side of the middle, and 60 / 4 =
        // 15 above and below. It has to stay clear of the red square, which would count as ink.
        constexpr int kReach = 60;
        const QPoint middle = Pages().Layout().PageRect().center();
        for (int x = middle.x() - kReach; x <= middle.x() + kReach; ++x) {
            for (int y = middle.y() - kReach / 4; y <= middle.y() + kReach / 4; ++y) {
                if (OnScreen(x, y) != kWhite)
                    return true;
            }
        }
        return false;
    }

    void WaitForThePicture()
    {
        // A failed ASSERT leaves only this helper, so after a timeout of 60 seconds the calling
        // test still runs on, marked as failed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Pages().IsDrawing(); }, 60'000));
        QApplication::processEvents(); // It shows the picture.
    }
};

TEST_F(BackgroundDrawing, WindowAnswersWhileThePageDrawsAndThePictureComesAfter)
{
    OpenSlowPage();
    std::vector<std::string> order;
    const auto note = [&](const char* what) { return [&order, what] { order.emplace_back(what); }; };
    ZoomIn();
    ASSERT_TRUE(Pages().IsDrawing());
    // Both notes need a turn of the event loop. Found ahead of "picture", they show that the loop
    // ran while the drawing was under way.
    QTimer::singleShot(0, note("timer"));
    QMetaObject::invokeMethod(qApp, note("posted"), Qt::QueuedConnection);
    // Sleeps between events instead of spinning, and so relies on the end of the drawing to wake
    // the loop.
    while (Pages().IsDrawing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    order.emplace_back("picture");
    QApplication::processEvents();
    EXPECT_THAT(order, testing::ElementsAre("timer", "posted", "picture"));

    const DeviceRect square = AcroView::RectToDevice(bench.PageView(), kSquare);
    EXPECT_EQ(OnScreen(square.left, square.top), kRed);
    // Paper just one pixel outside the corner tells the finished picture from a scaled one with
    // blurred edges.
    EXPECT_EQ(OnScreen(square.left - 1, square.top - 1), kWhite);
    EXPECT_EQ(Pages().Problem(), QString());
}

TEST_F(BackgroundDrawing, LastPictureIsShownScaledUntilTheNewOneIsThere)
{
    OpenSlowPage();
    const PageViewRef view = bench.PageView();
    const DeviceRect before = AcroView::RectToDevice(view, kSquare);
    ZoomIn();
    const DeviceRect after = AcroView::RectToDevice(view, kSquare);
    // Had the square not grown, the points below would say nothing about scaling.
    ASSERT_GT(after.right - after.left, before.right - before.left);
    ASSERT_TRUE(Pages().IsDrawing());

    // Scaled, the edges are blurred, but not the middle nor what lies well apart.
    EXPECT_EQ(OnScreen((after.left + after.right) / 2, (after.top + after.bottom) / 2), kRed);
    EXPECT_EQ(OnScreen(after.left + 2, after.top + 2), kRed);
    EXPECT_EQ(OnScreen(after.right + 4, after.bottom + 4), kWhite);
    EXPECT_EQ(OnScreen(after.left - 4, after.top - 4), kWhite);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the window answers";

    WaitForThePicture();
    // The new picture is sharp, so the margins of 2 and 4 pixels used above shrink to 0 and 1.
    EXPECT_EQ(OnScreen(after.left, after.top), kRed);
    EXPECT_EQ(OnScreen(after.left - 1, after.top - 1), kWhite);
}

TEST_F(BackgroundDrawing, RefreshViewDrawsFromTheRecordingAndShowsTheLastPictureMeanwhile)
{
    OpenSlowPage();
    const DeviceRect square = AcroView::RectToDevice(bench.PageView(), kSquare);
    // Neither the contents nor the zoom really change, so the square worked out above holds for
    // both pictures.
    PDModel::NotifyContentsChanged(AcroView::PageOf(bench.PageView()));
    QApplication::processEvents();
    Pages().viewport()->repaint();
    ASSERT_TRUE(Pages().IsDrawing());
    EXPECT_EQ(OnScreen(square.left + 2, square.top + 2), kRed);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the window answers";

    WaitForThePicture();
    EXPECT_FALSE(Pages().IsDrawing());
    EXPECT_EQ(OnScreen(square.left + 2, square.top + 2), kRed);
    EXPECT_EQ(OnScreen(square.left - 2, square.top - 2), kWhite);
}

TEST_F(BackgroundDrawing, AScrollStepFindsItsPictureDrawnAlready)
{
    OpenSlowPage();
    constexpr double kZoom = 4;
    Pages().SetZoom(kZoom);
    // The square's corner lies a little beyond the window's left edge, and a step to the left brings it in.
    const DeviceRect square = AcroView::RectToDevice(bench.PageView(), kSquare);
    const QPoint corner(square.right - 4, square.top + 4);
    const int step = Pages().viewport()->width() / 4;
    // Puts the corner half a step outside the window. With a viewport 800 wide the step is 200:
    // the corner is at -100 now, and at 100 after the step.
    const QPoint origin(corner.x() + step / 2, corner.y() - Pages().viewport()->height() / 2);
    Pages().ScrollTo(origin);
    // If the scroll range cut the origin short, the corner would not be where it was worked out to
    // be.
    ASSERT_EQ(Pages().Origin(), origin);
    Pages().viewport()->repaint();
    WaitForThePicture();

    Pages().ScrollTo(origin - QPoint(step, 0));
    Pages().viewport()->repaint();
    EXPECT_FALSE(Pages().IsDrawing());
    // The corner was outside the window until this step, so red here comes from what was drawn
    // ahead beyond the edge.
    EXPECT_EQ(OnScreen(corner.x(), corner.y()), kRed);
}

TEST_F(BackgroundDrawing, BlankPageSaysThatItIsBeingDrawn)
{
    // Set before the page opens, since its first drawing is the one that needs the note.
    bench.GetViewer().drawingNoteDelay = 0ms;
    OpenSlowPage(false);
    ASSERT_TRUE(Pages().IsDrawing());
    // The page is white in the middle and there is no earlier picture, so ink there can only be
    // the note.
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsMiddleInked(); }));
    WaitForThePicture();
    EXPECT_FALSE(IsMiddleInked()) << "the page is blank there";
}

TEST_F(BackgroundDrawing, DrawingStoppedAtTheLimitIsToldAndNotTriedAgain)
{
    // Far longer than recording the layers takes, and far shorter than drawing them.
    bench.GetViewer().drawingTimeLimit = 100ms;
    // The grab inside waits for the drawing, and here returns because the limit ended it.
    OpenSlowPage();
    const std::string stopped = "Drawing was stopped after 0.1 seconds.";
    EXPECT_THAT(Pages().Problem().toStdString(), testing::HasSubstr(stopped));
    ZoomIn();
    // A new zoom would otherwise start a drawing, as the other tests assert.
    EXPECT_FALSE(Pages().IsDrawing());
    EXPECT_THAT(Pages().Problem().toStdString(), testing::HasSubstr(stopped));
}

TEST_F(BackgroundDrawing, DrawingStopsSafelyWhateverGoesAwayMeanwhile)
{
    const std::pair<const char*, std::function<void(DocRef)>> moves[] = {
        {"zoom", [&](DocRef) { ZoomIn(); }},
        {"page", [&](DocRef) { AcroView::GoToPage(bench.PageView(), 1); }},
        {"refresh", [&](DocRef) { PDModel::NotifyContentsChanged(AcroView::PageOf(bench.PageView())); }},
        {"close", [&](DocRef doc) { bench.Close(doc); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        const DocRef doc = OpenSlowPage();
        ZoomIn();
        ASSERT_TRUE(Pages().IsDrawing());
        move(doc);
        QApplication::processEvents();
        // Only the "close" move takes the tab away. After the others the page has to be drawn to
        // the end without a problem, and the document is closed here so that the next move starts
        // without tabs.
        if (Tabs().Find(doc) != nullptr) {
            Pages().viewport()->repaint();
            WaitForThePicture();
            EXPECT_EQ(Pages().Problem(), QString());
            bench.Close(doc);
        }
    }
    EXPECT_EQ(Tabs().count(), 0) << "each document closes";
}

} // namespace
