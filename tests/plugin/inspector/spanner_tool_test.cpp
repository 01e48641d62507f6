/*
 * Moves the pointer over known pages and checks the tool by the global hit and by the pixels in
 * the window. Outlines, labels and the popup are found by their exact colours, or by comparing a
 * grab with one taken before. Most checks depend on order: a switch or a key press is followed by
 * a pointer move before the result is read, and a popup has to be waited for. The last test needs
 * no document, as it checks the popup's placement by arithmetic alone.
 */
#include "plugin/inspector/info_popup.h"
#include "plugin/inspector/spanner_tool.h"
#include "plugin/prefs/preferences.h"
#include "plugin/util/cos_access.h"
#include "spanner_fixture.h"

namespace {

const QColor kPopupColor(191, 191, 255);
const QColor kOverlapLabelColor(200, 200, 255);
// That something stays away can't be polled for, so such tests wait this long in full, in
// milliseconds.
constexpr int kLongerThanThePopupDelay = 1300;

class SpannerTool : public SpannerTest {
protected:
    /// The bounds of the window's pixels of that colour, or of those in a part of the window.
    QRect Extent(const QColor& color, QRect within = {})
    {
        const QImage screen = Screen();
        // A null rectangle stands for the whole window. Any other is clipped, because reading a
        // pixel outside the image is an error.
        within = within.isNull() ? screen.rect() : within & screen.rect();
        QRect extent;
        for (int y = within.top(); y <= within.bottom(); ++y) {
            for (int x = within.left(); x <= within.right(); ++x) {
                if (screen.pixel(x, y) == color.rgb())
                    extent |= QRect(x, y, 1, 1);
            }
        }
        return extent;
    }

    bool Shows(const QColor& color) { return !Extent(color).isEmpty(); }
    static bool PopupAppears()
    {
        // The wait runs the event loop, without which the popup's timer could not fire.
        return QTest::qWaitFor([] { return !InfoPopupRect().isEmpty(); });
    }

    /// Three paths over (150, 150), told apart by their left edges.
    void AddPile() { pdf.AddPage("0.5 g 100 100 100 100 re f 110 110 100 100 re f 120 120 100 100 re f"); }
    // Whole units only, and 0 where nothing is hit, which no path of the pile can give.
    int LeftEdgeAt(QPointF point) { return HitAt(point).m_bbox.left / kFixedOne; }
};

TEST_F(SpannerTool, ButtonTogglesTheToolAndLeavesNothingBehind)
{
    EXPECT_FALSE(Button().isEnabled());
    AddSampler();
    Start();
    // The point (150, 110) is above the image, which ends at 80, so the grab has no outline in it.
    HitAt(kImage + QPointF(0, 60));
    const QImage clean = Screen();
    HitAt(kImage);
    ASSERT_TRUE(PopupAppears());
    EXPECT_NE(Screen(), clean);

    // The tool is switched off while outline and popup are both up, so it has to wipe them itself.
    Button().trigger();
    EXPECT_FALSE(Button().isChecked());
    EXPECT_EQ(AcroView::ActiveTool(), AcroView::DefaultTool());
    EXPECT_EQ(Screen(), clean);
    EXPECT_EQ(HitAt(kImage).m_kind, HIT_NONE);
}

TEST_F(SpannerTool, EachKindHasItsOutlineAndCursor)
{
    const std::tuple<QPointF, QColor, const char*> cases[] = {{kPath, Qt::yellow, "hit_path"},
                                                              {kImage, Qt::red, "hit_image"},
                                                              {kShading, Qt::cyan, "hit_shading"},
                                                              {kForm, Qt::green, "hit_form"},
                                                              {kLink, Qt::blue, "hit_annot"}};
    // The page is turned to show that outlines follow the rotation. The measured objects are
    // square, so the expected width and height stay the same.
    AddSampler("/Rotate 90");
    Start();
    g_showLevels = false;

    for (const auto& [centre, color, cursor] : cases) {
        SCOPED_TRACE(cursor);
        HitAt(centre);
        EXPECT_FALSE(Cursor().isNull());
        EXPECT_EQ(Cursor(), LoadCursor(cursor, {}).pixmap().toImage());
        // An annotation is outlined two pixels outside; content is drawn in by two at its top and right.
        const bool isAnnot = centre == kLink;
        const QRect outline = Extent(color);
        // From a side of 60, two more at both ends make 64, and two less at one end make 58.
        EXPECT_NEAR(outline.width(), isAnnot ? 64 : 58, 1);
        EXPECT_NEAR(outline.height(), isAnnot ? 64 : 58, 1);
        EXPECT_LE((outline.center() - WindowPoint(centre)).manhattanLength(), 4);

        // The edge is 30 from the centre and the next object at least 70, so 45 is in the gap
        // between them.
        HitAt(centre + QPointF(45, 0));
        EXPECT_FALSE(Shows(color));
    }

    for (const auto& [point, cursor] : {std::pair(kText, "hit_text"), std::pair(kBlank, "hit_none")}) {
        HitAt(point);
        EXPECT_EQ(Cursor(), LoadCursor(cursor, {}).pixmap().toImage()) << cursor;
    }

    // This switch takes away the outline but leaves the hit.
    g_showObjSelect = false;
    EXPECT_EQ(HitAt(kImage).m_kind, HIT_PAGE_IMAGE);
    EXPECT_FALSE(Shows(Qt::red));
}

TEST_F(SpannerTool, AnOutlineShowsOnAFillOfItsOwnColour)
{
    // The first square is outlined, and the second paints over it and all around it.
    pdf.AddPage("1 1 0 rg 100 100 100 100 re f 50 50 200 200 re f");
    Start();
    g_showLevels = false;
    HitAt({300, 300});
    const QImage plain = Screen();
    // The path painted first is hit first, even when covered. Its outline therefore lies wholly on
    // yellow, and has to differ from yellow to be seen.
    ASSERT_EQ(HitAt({150, 150}).m_bbox, Box(100, 100, 200, 200));
    EXPECT_NE(Screen(), plain);
}

TEST_F(SpannerTool, ArrowsAndCtrlClickStepThroughOverlaps)
{
    AddPile();
    Start();
    const QPointF point(150, 150);
    // The hit is read after a further move to the same point, so the chosen level has to survive
    // that move.
    const auto after = [&](Qt::Key key) {
        bench.PressKey(key);
        return LeftEdgeAt(point);
    };
    // Going down, the steps are 100, 110, 120, nothing, and then 100 again. Up takes them in
    // reverse.
    EXPECT_EQ(LeftEdgeAt(point), 100);
    EXPECT_FALSE(Shows(kOverlapLabelColor));
    EXPECT_EQ(after(Qt::Key_Down), 110);
    EXPECT_TRUE(Shows(kOverlapLabelColor));
    EXPECT_EQ(after(Qt::Key_Down), 120);
    EXPECT_EQ(after(Qt::Key_Down), 0);
    EXPECT_FALSE(Shows(kOverlapLabelColor));
    EXPECT_EQ(after(Qt::Key_Down), 100);

    EXPECT_EQ(after(Qt::Key_Up), 0);
    EXPECT_EQ(after(Qt::Key_Up), 120);

    // The level stood at 120, so one step on is the empty one.
    bench.Click(point, Qt::ControlModifier);
    EXPECT_EQ(g_contentHit.m_kind, HIT_NONE);
    // A move of 4 units keeps the chosen level, while one of 12 starts again at the first path.
    // The next Ctrl-click therefore gives 110.
    EXPECT_EQ(LeftEdgeAt(point + QPointF(4, 0)), 0);
    EXPECT_EQ(LeftEdgeAt(point + QPointF(12, 0)), 100);
    bench.Click(point, Qt::ControlModifier);
    EXPECT_EQ(g_contentHit.m_bbox.left, FixedFromInt(110));
}

TEST_F(SpannerTool, ShiftOrAltKeepsTheHit)
{
    AddSampler();
    Start();
    HitAt(kPath);
    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::AltModifier}) {
        // Without the modifier, either the move or the click would make the image the hit.
        bench.MovePointer(kImage, modifier);
        bench.Click(kImage, modifier);
        EXPECT_EQ(g_contentHit.m_kind, HIT_PAGE_PATH);
    }
}

TEST_F(SpannerTool, LabelsFollowThePointerWithoutATrail)
{
    AddPile();
    Start();
    HitAt({140, 140});
    g_showLevels = false;
    // One unit aside the same path is hit, so this grab differs from the labelled one by the label
    // and not by the outline.
    HitAt({141, 140});
    const QImage unlabelled = Screen();

    g_showLevels = true;
    HitAt({140, 140});
    const QImage labelled = Screen();
    EXPECT_NE(labelled, unlabelled);
    // The labels are drawn elsewhere and then here again. Anything not restored at either place
    // would show in the comparison.
    HitAt({170, 150});
    HitAt({140, 140});
    EXPECT_EQ(Screen(), labelled);
}

TEST_F(SpannerTool, LabelsHaveTheirOwnSizeAndGrowOnlyForATextThatDoesNotFit)
{
    AddPile();
    Start();
    const QPointF point(150, 125);
    // The level's label is white, and shows as such where the pile's three squares are grey.
    const QRect pile(WindowPoint({121, 199}), WindowPoint({199, 121}));
    const auto levelLabel = [&] { return Extent(Qt::white, pile); };
    const auto overlapLabel = [&] { return Extent(kOverlapLabelColor); };
    bench.PressKey(Qt::Key_Down);
    HitAt(point);
    const QPoint pointer = WindowPoint(point);
    // The upper label ends 16 pixels above the pointer (-35 + 19) and the lower one starts 9 below
    // it. These two edges stay where they are when a label grows.
    EXPECT_EQ(levelLabel(), QRect(pointer + QPoint(-25, -35), QSize(50, 19)));
    EXPECT_EQ(overlapLabel(), QRect(pointer + QPoint(-25, 9), QSize(50, 19)));

    QFont large = bench.PageWindow().font();
    large.setPixelSize(40);
    bench.PageWindow().setFont(large);
    const QFontMetrics metrics(large);
    // The font has to be one in which the level still fits the width of 50 and the overlap text
    // does not. The first label then grows in height only, the second in both directions.
    ASSERT_LT(metrics.horizontalAdvance("0"), 50);
    ASSERT_GT(metrics.horizontalAdvance("ov:2"), 50);
    // Moving away and back has the labels drawn again in the new font.
    HitAt(point + QPointF(1, 0));
    HitAt(point);
    // Each grows away from the pointer, and only as far as its text needs.
    const int height = metrics.size(0, "0").height();
    EXPECT_EQ(levelLabel(), QRect(QPoint(pointer.x() - 25, pointer.y() - 16 - height), QSize(50, height)));
    EXPECT_EQ(overlapLabel(), QRect(pointer + QPoint(-25, 9), metrics.size(0, "ov:2")));
}

TEST_F(SpannerTool, PopupComesAfterAPauseAndStaysWhileOnTheSameObject)
{
    AddPile();
    Start();
    HitAt({150, 150});
    EXPECT_FALSE(Shows(kPopupColor));
    ASSERT_TRUE(PopupAppears());
    const QRect box = InfoPopupRect();
    const QRect onScreen = Extent(kPopupColor);
    EXPECT_EQ(onScreen.size(), box.size() - QSize(2, 2));
    const QImage popup = Screen().copy(onScreen);

    // These points are all in the first square, though (105, 195) is outside the other two. The
    // object stays the same, so the popup must not move or change.
    for (const QPointF point : {QPointF(195, 195), QPointF(105, 195), QPointF(150, 150)})
        HitAt(point);
    EXPECT_EQ(Screen().copy(onScreen), popup);

    bench.PressKey(Qt::Key_Down);
    HitAt({150, 150});
    EXPECT_FALSE(Shows(kPopupColor));
    ASSERT_TRUE(PopupAppears());
    EXPECT_GT(InfoPopupRect().height(), box.height()) << "by the line for the overlap level";
}

TEST_F(SpannerTool, NoPopupComesWhenSwitchedOffOrOnceThePageIsTurned)
{
    AddPile();
    AddPile();
    Start();
    HitAt({150, 150});
    // The page is turned while the popup is still due, and its delay then runs out over another
    // page.
    AcroView::GoToPage(bench.PageView(), 1);
    QTest::qWait(kLongerThanThePopupDelay);
    EXPECT_FALSE(Shows(kPopupColor));

    g_showInfoPopups = false;
    HitAt({150, 150});
    QTest::qWait(kLongerThanThePopupDelay);
    EXPECT_FALSE(Shows(kPopupColor));
}

// A switch that takes away what the popup shows takes the popup away. The outline goes only with the object.
TEST_F(SpannerTool, UntickingWhatThePopupShowsTakesItAwayAtOnce)
{
    AddSampler();
    Start();
    g_showLevels = false;
    const QImage clean = Screen();
    const auto popupAt = [&](QPointF point) {
        // Passing over a blank place makes the point a new hit, which brings the popup back after
        // an earlier step took it away.
        HitAt(kBlank);
        HitAt(point);
        return PopupAppears();
    };
    const auto untick = [&](QPointF point, const QStringList& path) {
        // The choice is set up beforehand, because the right click is what brings up the menu.
        dialogs.ExpectMenu(path);
        bench.RightClick(point);
    };

    ASSERT_TRUE(popupAt(kText));
    untick(kText, {"Find Objects", "Image XObjects"}); // Not what it shows.
    EXPECT_TRUE(Shows(kPopupColor));
    // Sections stay unticked from round to round, yet the popup keeps coming with what is left,
    // even after the third.
    for (const char* section : {"Text Run", "Graphics State", "Text State"}) {
        SCOPED_TRACE(section);
        ASSERT_TRUE(popupAt(kText));
        untick(kText, {"Popup Display", section});
        EXPECT_FALSE(Shows(kPopupColor));
        EXPECT_TRUE(InfoPopupRect().isEmpty());
        EXPECT_EQ(g_contentHit.m_kind, HIT_PAGE_TEXT);
        EXPECT_NE(Screen(), clean) << "by the outline";
    }
    QTest::qWait(kLongerThanThePopupDelay);
    EXPECT_FALSE(Shows(kPopupColor)) << "until the pointer comes back";

    ASSERT_TRUE(popupAt(kText));
    // This unticks the kind of object itself, so the hit and the outline go too.
    untick(kText, {"Find Objects", "Text"});
    EXPECT_EQ(g_contentHit.m_kind, HIT_NONE);
    EXPECT_EQ(Screen(), clean);
}

TEST_F(SpannerTool, ClickForInfoShowsAndHidesThePopup)
{
    g_clickForInfo = true;
    AddPile();
    Start();
    Click({150, 150});
    EXPECT_TRUE(Shows(kPopupColor));
    Click({150, 150});
    EXPECT_FALSE(Shows(kPopupColor));

    Click({150, 150});
    // Clicks are given in page coordinates, so the same path is hit at the new zoom.
    bench.SetZoom(2.0);
    Click({150, 150});
    EXPECT_TRUE(Shows(kPopupColor)) << "zooming had wiped it, so there was none to hide";
}

TEST_F(SpannerTool, TheSameBoxOnAnotherPageOrDocumentIsAnotherHit)
{
    g_clickForInfo = true;
    AddPile();
    AddPile();
    const DocRef first = Start();
    HitAt({150, 150});
    AcroView::GoToPage(bench.PageView(), 1);
    EXPECT_FALSE(Shows(Qt::yellow));
    // Both pages hold the same pile, so the page alone tells this hit from the one before.
    Click({150, 150});
    EXPECT_EQ(g_contentHit.m_pageIndex, 1);
    EXPECT_TRUE(Shows(Qt::yellow));
    EXPECT_TRUE(Shows(kPopupColor));

    // The builder still holds the same pages, so the second document has equal boxes at equal page
    // indexes.
    const DocRef second = Start("second.pdf");
    bench.Activate(first);
    EXPECT_FALSE(Shows(kPopupColor));
    EXPECT_EQ(g_contentHit.m_kind, HIT_NONE);

    bench.Activate(second);
    AcroView::GoToPage(bench.PageView(), 1);
    Click({150, 150});
    EXPECT_EQ(g_contentHit.m_pageView, bench.PageView());
    EXPECT_EQ(AcroView::DocOf(AcroView::DocViewOf(g_contentHit.m_pageView)), second);
    EXPECT_TRUE(Shows(Qt::yellow));
    EXPECT_TRUE(Shows(kPopupColor));
}

TEST_F(SpannerTool, LetsGoOfADocumentThatChangesOrCloses)
{
    AddPile();
    const DocRef doc = Start();
    HitAt({150, 150});
    ASSERT_TRUE(PopupAppears());

    const CosDoc cosDoc = PDModel::CosDocOf(doc);
    // The entry has nothing to do with the page's content: any change to the document is enough
    // here to drop the hit.
    PutEntry(Cos::Root(cosDoc), "PageMode", NewDirectName(cosDoc, "UseNone"));
    EXPECT_EQ(g_contentHit.m_kind, HIT_NONE);
    EXPECT_FALSE(Shows(kPopupColor));
    EXPECT_FALSE(Shows(Qt::yellow));

    EXPECT_EQ(HitAt({150, 150}).m_kind, HIT_PAGE_PATH);
    bench.Close(doc);
    EXPECT_EQ(g_contentHit.m_pageView, nullptr);
    QTest::qWait(kLongerThanThePopupDelay); // Nothing is shown, and nothing is said.
}

TEST(InfoPopup, SitsBesideThePointerWhereThereIsMoreRoom)
{
    const QRect aperture(1000, 2000, 600, 400);
    // All points are relative to the aperture. The text keeps 30 pixels from the pointer: 50 + 30
    // = 80 on the right, 550 - 30 - 100 = 420 on the left. Where it would run out, it is moved to
    // 10 from the edge, as in 600 - 400 - 10 = 190. A text larger than the aperture starts at 6. A
    // pointer outside is first brought to the nearest edge, so -90 counts as 0 and 900 as 400.
    const struct {
        QPoint pointer;
        QSize text;
        QPoint corner;
    } cases[] = {
        {{50, 50}, {100, 80}, {80, 80}},     {{550, 350}, {100, 80}, {420, 240}},
        {{300, 200}, {100, 80}, {170, 230}}, // A tie goes to the left and below.
        {{250, 250}, {400, 300}, {190, 10}}, {{350, 150}, {400, 300}, {10, 90}},
        {{50, 50}, {700, 500}, {6, 6}},      {{-90, 900}, {100, 80}, {30, 290}},
    };
    for (const auto& [pointer, text, corner] : cases) {
        // The box is the text with a margin of 4 on each side. The aperture's origin is not zero,
        // so an offset left out would show.
        EXPECT_EQ(PlaceInfoPopup(aperture, aperture.topLeft() + pointer, text),
                  QRect(aperture.topLeft() + corner, text).adjusted(-4, -4, 4, 4));
    }
}

} // namespace
