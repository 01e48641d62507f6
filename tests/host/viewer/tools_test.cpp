/*
 * Checks how events reach the active tool and how selections are gained, shown and lost. A test
 * tool and a test selection server write each call they get into one list of texts, and the tests
 * compare that list with the expected order. What the tool does not take falls through to the
 * view, which is seen in how far the page scrolls.
 */
#include "viewer_test.h"

#include <QScrollBar>
#include <QTest>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QStringList g_calls;

QStringList TakeCalls()
{
    // Empties the list as well, so that the next comparison sees only later calls.
    return std::exchange(g_calls, {});
}

/// Takes the event unless Shift is held.
bool Note(const char* name, PageViewRef view, DevicePoint point)
{
    const auto [x, y] = AcroView::PointToPage(view, point);
    const Modifiers held = AcroView::ModifierKeys();
    // Gives the place in whole page units and the modifiers in hexadecimal: a click at 600,780
    // with Control held becomes "click 600,780 keys 2".
    g_calls << QString("%1 %2,%3 keys %4").arg(name).arg(x / kFixedOne).arg(y / kFixedOne).arg(held, 0, 16);
    return (held & MODIFIER_SHIFT) == 0;
}

// Registered by address, so it must live as long as the viewers that know it.
Tool g_tool{
    .activate{[](Tool*) { g_calls << "activate"; }},
    .deactivate{[](Tool*) { g_calls << "deactivate"; }},
    .keyDown{[](Tool*, KeyCode key) {
        g_calls << QString("key %1").arg(static_cast<int>(key));
        // Takes the Down key only; others are left to the view.
        return key == KeyCode::Down;
    }},
    .click{[](Tool*, PageViewRef view, DevicePoint point) { return Note("click", view, point); }},
    .hover{[](Tool*, PageViewRef view, DevicePoint point) { return Note("hover", view, point); }},
    .rightClick{[](Tool*, PageViewRef view, DevicePoint point) { return Note("menu", view, point); }},
};

// The selection's data is its name as a C string, which each callback casts back from void*.
const SelectionServer kServer{
    .getType{[] { return Core::AtomFromString("Test:Selection"); }},
    .gettingSelection{[](DocViewRef, void* name) { g_calls << QString("get ") + static_cast<char*>(name); }},
    .losingSelection{[](DocViewRef view, void* name, bool) {
        PDModel::FlagsOfDoc(AcroView::DocOf(view)); // Raises unless the document is still there.
        g_calls << QString("lose ") + static_cast<char*>(name);
    }},
    .showSelection{[](DocViewRef, void* name) { g_calls << QString("show ") + static_cast<char*>(name); }},
};

class Tools : public ViewerTest {
protected:
    void SetUp() override
    {
        // The list is global and may still hold calls from the end of an earlier test, such as a
        // selection lost when its document closed.
        g_calls.clear();
        doc = bench.OpenBytes(Pdf({}, 2));
        bench.SetZoom(4);
        AcroView::RegisterTool(&g_tool);
        AcroView::RegisterSelectionServer(&kServer);
    }

    /// How far the view scrolls.
    QPoint Drag(Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint before = Pages().Origin();
        QTest::mousePress(&bench.PageWindow(), Qt::LeftButton, modifiers, {200, 200});
        // Built by hand so that the move carries the held button and the modifiers. The button
        // that caused it is none, as Qt has it for moves.
        QMouseEvent move(QEvent::MouseMove, QPoint(170, 150), {}, Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&bench.PageWindow(), &move);
        QTest::mouseRelease(&bench.PageWindow(), Qt::LeftButton, modifiers, {170, 150});
        // The page follows the pointer, so the origin goes the other way: from 200,200 to 170,150
        // gives 30,50.
        return Pages().Origin() - before;
    }

    static void Select(const char* name)
    {
        // Only the pointer is handed over, so the name has to outlive the selection; the tests
        // pass literals.
        AcroView::SetSelection(AcroView::ActiveDoc(), kServer.getType.proc(), const_cast<char*>(name), true);
    }

    // The first document, kept so that a test can close it after another has become active.
    DocRef doc = DocRef::None;
};

TEST_F(Tools, ActiveToolGetsEventsWithTheirPlaceAndModifiers)
{
    AcroView::SetActiveTool(&g_tool);
    EXPECT_FALSE(bench.ToolButton("Hand").isChecked());
    bench.MovePointer({10, 20}, Qt::AltModifier);
    bench.Click({600, 780}, Qt::ControlModifier);
    bench.RightClick({300, 400});
    bench.ToolButton("Hand").trigger();
    bench.MovePointer({10, 20});
    // A click moves the pointer first, hence a hover before each click or menu. The last move
    // comes after the Hand tool took over and leaves no call.
    EXPECT_THAT(TakeCalls(),
                ElementsAre("activate", "hover 10,20 keys 40", "hover 600,780 keys 2", "click 600,780 keys 2",
                            "hover 300,400 keys 0", "menu 300,400 keys 0", "deactivate"));
    EXPECT_EQ(AcroView::ActiveTool(), AcroView::DefaultTool());
}

TEST_F(Tools, WhatTheToolLeavesDragsOrScrollsThePage)
{
    EXPECT_EQ(Drag(), QPoint(30, 50));
    AcroView::SetActiveTool(&g_tool);
    EXPECT_EQ(Drag(), QPoint(0, 0));
    EXPECT_EQ(Drag(Qt::ShiftModifier), QPoint(30, 50));

    TakeCalls();
    const int top = Pages().Origin().y();
    bench.PressKey(Qt::Key_Down);
    EXPECT_EQ(Pages().Origin().y(), top);
    bench.PressKey(Qt::Key_Up);
    // The drags above moved the origin down by 100 in all, so there is room to scroll up.
    EXPECT_LT(Pages().Origin().y(), top);
    EXPECT_THAT(TakeCalls(), ElementsAre("key 31", "key 30"));
}

TEST_F(Tools, EachSelectionIsLostOnceAtTheLatestWhenItsDocumentCloses)
{
    Select("a");
    Select("b");
    bench.OpenBytes(Pdf());
    Select("other");
    AcroView::ClearSelection(AcroView::ActiveDoc(), true);
    AcroView::ClearSelection(AcroView::ActiveDoc(), true);
    bench.Close(doc);
    // A new selection makes the old one go first, but opening another document does not: "b" is
    // lost only when its own document closes. Clearing twice reports one loss.
    EXPECT_THAT(TakeCalls(), ElementsAre("get a", "lose a", "get b", "get other", "lose other", "lose b"));
}

TEST_F(Tools, SelectionOfAnUnknownTypeIsRefusedAndTheOldOneStays)
{
    Select("a");
    EXPECT_TRUE(host::Attempt(
        [] { AcroView::SetSelection(AcroView::ActiveDoc(), Core::AtomFromString("Unknown"), nullptr, true); }));
    // No "lose a": the type is checked before the old selection is given up.
    EXPECT_THAT(TakeCalls(), ElementsAre("get a"));
}

TEST_F(Tools, ZoomShowsTheSelectionOnlyOnItsPage)
{
    Select("a");
    bench.SetZoom(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("get a", "show a"));
    AcroView::GoToPage(bench.PageView(), 1);
    bench.SetZoom(3);
    // The selection is on the first page, so zooming on the second must not ask for it to be
    // shown.
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

} // namespace
