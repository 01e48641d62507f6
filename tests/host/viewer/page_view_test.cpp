/*
 * Checks how the page view places, draws and turns pages, and how it follows a document that
 * changes or cannot be drawn. The tests steer the view through menu items, the page number box and
 * AcroView calls, then compare the pixels shown with coordinates that AcroView computes. Problems
 * are found while drawing, so a test has to grab the window or read a pixel before it asks for
 * Problem().
 */
#include "viewer_test.h"

#include <QSpinBox>
#include <QTest>

namespace {

using namespace std::chrono_literals;

using PageView = ViewerTest;

TEST_F(PageView, CoordinatesAgreeWithWhatIsShown)
{
    // The entries turn, crop and scale the page, so that the conversion is tried with each of
    // these and not only with a plain page.
    for (const char* entries :
         {"", "/Rotate 90", "/Rotate 180", "/Rotate -90 /CropBox [50 60 400 500]", "/UserUnit 2"}) {
        bench.OpenBytes(Pdf(entries));
        for (const double zoom : {0.5, 1.0, 3.0, 64.0}) {
            SCOPED_TRACE(testing::Message() << entries << " at " << zoom);
            bench.SetZoom(zoom);
            const PageViewRef view = bench.PageView();
            const DeviceRect square = AcroView::RectToDevice(view, kSquare);
            // The way to device space and back must be exact, with no rounding left over, even at
            // half size.
            EXPECT_EQ(AcroView::RectToPage(view, square), kSquare);

            AcroView::ScrollToRect(view, square, 5);
            EXPECT_EQ(Shown(square.left, square.top), kRed);
            EXPECT_EQ(Shown(square.left - 1, square.top - 1), kWhite);
            // At zoom 64 the 100 units of the square become at least 6400 pixels, too many to see
            // both corners at once. An empty rectangle at the far corner brings that one into
            // view.
            AcroView::ScrollToRect(view, {square.right, square.bottom, square.right, square.bottom}, 5);
            EXPECT_EQ(Shown(square.right - 1, square.bottom - 1), kRed);
            // The right and bottom edges are exclusive, so the pixel on them is already blank.
            EXPECT_EQ(Shown(square.right, square.bottom), kWhite);
        }
    }
}

TEST_F(PageView, UsesEveryPixelOfTheScreen)
{
    PdfBuilder pdf;
    // The bar is one physical pixel wide: with a ratio of 2 it measures 0.5 units, which is one
    // pixel at zoom 1. Were the page drawn at the window's logical size and then enlarged, the
    // second pixel would not be white.
    pdf.AddPage("1 0 0 rg 0 0 " + QByteArray::number(1 / Window().devicePixelRatio()) + " 792 re f");
    bench.OpenBytes(pdf.Build());
    bench.SetZoom(1);
    const QImage corner = bench.PageWindow().grab({Pages().Layout().PageRect().topLeft(), QSize(2, 2)}).toImage();
    EXPECT_EQ(corner.pixel(0, 0), kRed);
    EXPECT_EQ(corner.pixel(1, 0), kWhite);
}

TEST_F(PageView, PageOfAnySizeFitsAtFirstAndCanBeZoomed)
{
    // From a page far smaller than the window, through a very long and flat one, to one that
    // measures 128,000,000 pixels a side at zoom 64.
    for (const QByteArray size : {"3 3", "14400 200", "2000000 2000000"}) {
        SCOPED_TRACE(size.data());
        bench.OpenBytes(Pdf("/MediaBox [0 0 " + size + ']'));
        EXPECT_TRUE(Pages().Aperture().contains(Pages().Layout().PageRect()));

        bench.SetZoom(64);
        const QPoint middle = Pages().Aperture().center();
        EXPECT_EQ(Shown(middle.x(), middle.y()), kWhite);
        EXPECT_EQ(Pages().Problem(), QString());

        bench.MenuItem("FitPage").trigger();
        // The view settles through events, so they are handled before its aperture is compared.
        QApplication::processEvents();
        EXPECT_EQ(Pages().Aperture(), Pages().rect()) << "no scroll bar is left";
    }
}

TEST_F(PageView, ZoomStepsKeepTheMiddleOfTheWindow)
{
    bench.OpenBytes(Pdf());
    bench.SetZoom(3);
    Pages().ScrollTo({300, 700});
    const auto middle = [&] { return Pages().Layout().ToPage(QPointF(Pages().Aperture().center())); };
    const QPointF before = middle();

    bench.MenuItem("ZoomIn").trigger();
    EXPECT_EQ(Pages().Layout().Zoom(), 4);
    // Scroll positions are whole pixels, so the middle may shift by a fraction of a page unit; one
    // pixel at zoom 4 is a quarter of a unit.
    EXPECT_LT((middle() - before).manhattanLength(), 1);
    bench.MenuItem("ZoomOut").trigger();
    EXPECT_EQ(Pages().Layout().Zoom(), 3);
}

TEST_F(PageView, TurnsPagesWithinTheDocument)
{
    bench.OpenBytes(Pdf({}, 3));
    const PageViewRef view = bench.PageView();
    auto& number = Find<QSpinBox>(Window());
    EXPECT_FALSE(bench.MenuItem("PreviousPage").isEnabled());

    bench.MenuItem("NextPage").trigger();
    // The box counts pages from 1, AcroView from 0: the 2 here is page index 1, and the 3 typed
    // below is index 2.
    EXPECT_EQ(number.value(), 2);
    const DeviceRect square = AcroView::RectToDevice(view, kSquare);
    EXPECT_EQ(Shown(square.left + 5, square.top + 5), kWhite);

    bench.MenuItem("GoToPage").trigger();
    QTest::keyClicks(&number, "3");
    QTest::keyClick(&number, Qt::Key_Return);
    // With three pages the indexes run from 0 to 2. Both calls are out of range and must leave the
    // last page in place.
    AcroView::GoToPage(view, 3);
    AcroView::GoToPage(view, -1);
    EXPECT_EQ(AcroView::PageIndex(view), 2);
    EXPECT_TRUE(AcroView::PageIsVisible(view, 2));
    EXPECT_FALSE(AcroView::PageIsVisible(view, 1));
    EXPECT_FALSE(bench.MenuItem("NextPage").isEnabled());
    // After Return the keyboard belongs to the page again, not to the number box.
    EXPECT_EQ(Window().focusWidget(), &Pages());
}

TEST_F(PageView, FollowsChangesToTheDocument)
{
    const DocRef doc = bench.OpenBytes(Pdf({}, 2));
    bench.SetZoom(1);
    AcroView::GoToPage(bench.PageView(), 1);
    // The entry in Kids and the Count have to change together to keep the page tree consistent.
    Cos::ArrayRemove(Cos::DictGet(Object(doc, PdfBuilder::kPages), Core::AtomFromString("Kids")), 1);
    PutInteger(doc, PdfBuilder::kPages, "Count", 1);
    // The box follows the change only later, from the event loop, so the test waits for it. The
    // page shown was the one removed, and the view falls back to the one that is left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find<QSpinBox>(Window()).maximum() == 1; }));
    EXPECT_EQ(AcroView::PageIndex(bench.PageView()), 0);

    const DeviceRect square = AcroView::RectToDevice(bench.PageView(), kSquare);
    EXPECT_EQ(Shown(square.left, square.top), kRed);
    Cos::DictRemove(Object(doc, kFirstPage), Core::AtomFromString("Contents"));
    EXPECT_EQ(Shown(square.left, square.top), kWhite);
}

TEST_F(PageView, TellsOfAWreckedPageAndRecoversWhenItIsMended)
{
    const DocRef doc = bench.OpenBytes(Pdf({}, 2));
    const CosDoc cosDoc = PDModel::CosDocOf(doc);
    const auto arrayOf = [&](CosObj element, int count) {
        const CosObj array = Cos::NewArray(cosDoc, Placement::Direct, count);
        for (int i = 0; i < count; ++i)
            Cos::ArrayPut(array, i, element);
        return array;
    };
    struct Wreck {
        int object = 0;
        const char* key = nullptr;
        CosObj value;
    };
    // The three wrecks are a catalog without pages, a page tree that contains itself and so has no
    // end, and a page with the empty box [0 0 0 0].
    for (const Wreck& wreck :
         {Wreck{PdfBuilder::kCatalog, "Pages", Cos::NewNull()},
          Wreck{PdfBuilder::kPages, "Kids", arrayOf(Object(doc, PdfBuilder::kPages), 1)},
          Wreck{kFirstPage, "MediaBox", arrayOf(Cos::NewInteger(cosDoc, Placement::Direct, 0), 4)}}) {
        SCOPED_TRACE(wreck.key);
        const CosObj holder = Object(doc, wreck.object);
        const Atom key = Core::AtomFromString(wreck.key);
        // Fetched before the wreck replaces it, since it is put back below to mend the document.
        const CosObj sound = Cos::DictGet(holder, key);

        Cos::DictPut(holder, key, wreck.value);
        bench.PageWindow().grab();
        EXPECT_THAT(Pages().Problem().toStdString(), testing::HasSubstr("test.pdf"));
        EXPECT_TRUE(host::Attempt([&] { AcroView::PageOf(bench.PageView()); }));

        Cos::DictPut(holder, key, sound);
        const DeviceRect square = AcroView::RectToDevice(bench.PageView(), kSquare);
        // This look redraws the page, which is what clears the problem checked next.
        EXPECT_EQ(Shown(square.left + 5, square.top + 5), kRed);
        EXPECT_EQ(Pages().Problem(), QString());
    }
}

TEST_F(PageView, StoppedDrawingWaitsForTheDocumentToChange)
{
    PdfBuilder pdf;
    // A few kilobytes that decode to far more `q Q` than can be drawn within the limits below.
    const QByteArray saves = QByteArray("q Q\n").repeated(1 << 22);
    const int endless = pdf.AddStream("/Filter [/FlateDecode /FlateDecode]", Deflate(Deflate(saves)));
    // Each pass of the stream is 4,194,304 pairs of 4 bytes, or 16 MiB, and the page names the
    // same stream 64 times, which makes 1 GiB of operators.
    const int endlessPage = pdf.AddPage({}, "/Contents [" + (Ref(endless) + ' ').repeated(64) + ']');
    pdf.AddPage("1 0 0 rg 100 200 100 100 re f");
    // A reference into the viewer, so that assigning to it later changes the limit for the
    // drawings that follow.
    std::chrono::milliseconds& limit = bench.GetViewer().drawingTimeLimit;
    limit = 50ms;
    const DocRef doc = bench.OpenBytes(pdf.Build());
    const PageViewRef view = bench.PageView();
    const auto problem = [&] {
        bench.PageWindow().grab();
        return Pages().Problem().toStdString();
    };
    EXPECT_THAT(problem(), testing::HasSubstr("Drawing was stopped after 0.05 seconds."));

    // A drawing from here on would tell of the new limit.
    limit = 500ms;
    // None of these changes the document, so none may start the drawing again. The old figure of
    // 0.05 seconds in the message proves that it was not.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"zoom", [&] { bench.SetZoom(2); }},
        {"scroll", [&] { Pages().ScrollTo(QPoint(300, 400)); }},
        {"fit", [&] { bench.MenuItem("FitPage").trigger(); }},
        {"resize", [&] { Window().resize(Window().size() + QSize(40, 30)); }},
        {"repaint", [&] { Pages().viewport()->repaint(); }},
        {"return",
         [&] {
             AcroView::GoToPage(view, 1);
             const DeviceRect square = AcroView::RectToDevice(view, kSquare);
             EXPECT_EQ(Shown(square.left + 5, square.top + 5), kRed) << "the next page draws";
             AcroView::GoToPage(view, 0);
         }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        move();
        QApplication::processEvents();
        EXPECT_THAT(problem(), testing::HasSubstr("Drawing was stopped after 0.05 seconds."));
    }
    // No wait cursor may be left behind by the drawings that were stopped.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The entry does not alter what the page looks like, but it is a change to the document, and
    // so the page is drawn again under the new limit.
    PutInteger(doc, endlessPage, "StructParents", 0);
    EXPECT_THAT(problem(), testing::HasSubstr("Drawing was stopped after 0.5 seconds."));
}

TEST_F(PageView, AnnotationThatDoesNotRotateHangsAtItsCorner)
{
    bench.OpenBytes(Pdf("/Rotate 90 /Annots [<< /Subtype /Stamp /Rect [100 200 160 220] >>"
                        " << /Subtype /Stamp /Rect [100 200 160 220] /F 16 >>]"));
    bench.SetZoom(2);
    const PageViewRef view = bench.PageView();
    const auto rectOf = [&](int index) {
        return AcroView::AnnotDeviceRect(view, PDModel::AnnotAt(AcroView::PageOf(view), index));
    };
    // The upper left corner of the annotation on the unturned page, which is the point that stays
    // put in both cases.
    const auto [x, y] = AcroView::PointToDevice(view, {FixedFromInt(100), FixedFromInt(220)});
    // At zoom 2 the 60 by 20 units are 120 by 40 pixels. Turned with the page, the width runs down
    // and the height runs left from the corner.
    EXPECT_EQ(rectOf(0), (DeviceRect{x - 40, y, x, y + 120}));
    // Flag 16 is NoRotate: the annotation stays upright, with its width to the right of the corner
    // and its height below.
    EXPECT_EQ(rectOf(1), (DeviceRect{x, y, x + 120, y + 40}));
}

} // namespace
