/*
 * Steps of the walk that use the pointer, the keyboard, the page number and the zoom on the open
 * document. Most make sure first that a document is open, then make their random choices, announce
 * them and only then act through the bench. So when an action fails, the walk's last step already
 * tells where and with what.
 */
#include "host/viewer/doc_view.h"
#include "steps.h"

#include <QAction>
#include <QTest>

namespace {

constexpr QSizeF kPage{612, 792};
constexpr double kAtAnObject = 0.7;
/// Longer than the Spanner Tool waits before it shows a popup.
constexpr int kRestMilliseconds = 1100;

/// Where the documents have something to find, in page space.
constexpr QPointF kObjects[] = {
    {150, 710}, {100, 550}, {200, 600}, {225, 600}, {400, 450}, {150, 250}, {375, 175}, {400, 200}, {440, 620},
    {125, 60},  {150, 410}, {100, 124}, {310, 710}, {400, 650}, {200, 400}, {380, 330}, {201, 301}, {0, 0},
};

// Throws when no document is active. Some steps call it for this check alone and ignore the
// result.
host::PageView& Pages(Walk& walk)
{
    if (walk.ActiveSlot() == nullptr)
        throw std::runtime_error("no document is open");
    return host::DocView::Of(walk.bench.PageView()).Pages();
}

// In about seven of ten cases the point is one of kObjects, since points spread over the whole
// page would often hit empty space. The others have whole coordinates drawn from the page's width
// and height.
QPointF SomePoint(Walk& walk)
{
    Pages(walk);
    const QPointF point = walk.Chance(kAtAnObject) ? walk.Pick(kObjects)
                                                   : QPointF(walk.Below(static_cast<int>(kPage.width())),
                                                             walk.Below(static_cast<int>(kPage.height())));
    walk.Announce(QString("at (%1, %2)").arg(point.x()).arg(point.y()));
    return point;
}

QAction& ToolButton(Walk& walk)
{
    return walk.bench.ToolButton("MRVN:ObjectSelTool");
}

} // namespace

// Needs no open document, unlike the steps that go through Pages.
void ToggleSpannerTool(Walk& walk)
{
    ToolButton(walk).trigger();
}

void HoverOverPage(Walk& walk)
{
    walk.bench.MovePointer(SomePoint(walk));
}

void StepThroughOverlaps(Walk& walk)
{
    Pages(walk);
    const int presses = 1 + walk.Below(3);
    // Drawn once, so all the presses of one step go the same way.
    const Qt::Key key = walk.Chance(0.5) ? Qt::Key_Up : Qt::Key_Down;
    walk.Announce(QString("%1 times %2").arg(presses).arg(key == Qt::Key_Up ? "up" : "down"));
    for (int press = 0; press < presses; ++press)
        walk.bench.PressKey(key);
}

void PressKeyOnPage(Walk& walk)
{
    static constexpr Qt::Key kKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
                                        Qt::Key_Home, Qt::Key_End,   Qt::Key_Escape, Qt::Key_Return,
                                        Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Tab,    Qt::Key_Space};
    Pages(walk);
    const Qt::Key key = walk.Pick(kKeys);
    walk.Announce(QKeySequence(key).toString());
    walk.bench.PressKey(key);
}

void ClickOnPage(Walk& walk)
{
    const QPointF point = SomePoint(walk);
    const bool shift = walk.Chance(0.1);
    walk.bench.Click(point, shift ? Qt::ShiftModifier : Qt::NoModifier);
    // The tool ignores clicks while its cursor flashes. Picking it anew is quicker than waiting.
    if (ToolButton(walk).isChecked()) {
        // The first trigger puts the tool down and the second picks it up again, so it ends as it
        // was, selected.
        ToolButton(walk).trigger();
        ToolButton(walk).trigger();
    }
}

void RightClickOnPage(Walk& walk)
{
    walk.bench.RightClick(SomePoint(walk));
}

void RestOnPage(Walk& walk)
{
    walk.bench.MovePointer(SomePoint(walk));
    // Events are still handled during this wait, which lets the tool's timer run out and the popup
    // appear. A plain sleep would hold both up.
    QTest::qWait(kRestMilliseconds);
}

void TurnPage(Walk& walk)
{
    host::PageView& pages = Pages(walk);
    // The bound stays at least 1, even for a view without pages.
    const int page = walk.Below(std::max(pages.PageCount(), 1));
    // Pages count from 0 in the code and from 1 in the announcement: index 0 is told as page 1.
    walk.Announce(QString("to page %1").arg(page + 1));
    pages.GoToPage(page);
}

void Zoom(Walk& walk)
{
    static constexpr double kZooms[] = {0.5, 1, 1.5, 2};
    Pages(walk);
    const double zoom = walk.Pick(kZooms);
    walk.Announce(QString("to %1").arg(zoom));
    walk.bench.SetZoom(zoom);
}
