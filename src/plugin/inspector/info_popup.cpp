/*
 * Places and shows the info popup and the two labels around the pointer. Each place is worked out
 * from the measured text, and for the popup also from the room in the view's aperture, one axis at
 * a time. The popup has precedence: it removes the labels when it would touch one, and labels that
 * would touch a visible popup are not shown. The three notes are shared by all views, so there is
 * one popup at most.
 */
#include "plugin/inspector/info_popup.h"

#include "plugin/inspector/overlay_note.h"
#include "plugin/util/text.h"

namespace {

// Used twice, and the two must agree: PlaceInfoPopup adds it around the text, and the popup's
// style takes it off again when the text is drawn.
constexpr int kPadding = 4;
constexpr int kPointerGap = 30;
constexpr int kEdgeGap = 10;
constexpr int kOversizeGap = 6;

/// Where the labels lie around the pointer, as long as their texts fit.
constexpr QRect kLevelLabelPlace(QPoint(-25, -35), QSize(50, 19));
constexpr QRect kOverlapLabelPlace(QPoint(-25, 9), QSize(50, 19));

const OverlayNote::Style kPopupStyle{Qt::black, QColor(191, 191, 255), Qt::black, kPadding};
const OverlayNote::Style kLevelLabelStyle{Qt::black, Qt::white};
const OverlayNote::Style kOverlapLabelStyle{QColor(0, 0, 50), QColor(200, 200, 255)};

OverlayNote g_popup;
OverlayNote g_levelLabel;
OverlayNote g_overlapLabel;

enum class Side { Before, After };
enum class Growth { Up, Down };

/// Where a text of that length starts, along one axis of the aperture.
int PlaceAlong(int start, int end, int pointer, int length, Side onTie)
{
    // Too long for the aperture: the text starts near the start edge and runs out at the end. Past
    // this test, start is not greater than end, as std::clamp requires.
    if (length > end - start)
        return start + kOversizeGap;
    pointer = std::clamp(pointer, start, end);
    const int roomBefore = pointer - start - kPointerGap;
    const int roomAfter = end - pointer - kPointerGap;
    // From 0 to 800 with the pointer at 300, there is room for 270 before and 470 after. A length
    // of 200 starts at 330; one of 480 does not fit there and is pushed against the end, to start
    // at 310. A still longer one may cover the pointer.
    if (roomAfter > roomBefore || (roomAfter == roomBefore && onTie == Side::After))
        return roomAfter > length ? pointer + kPointerGap : end - kEdgeGap - length;
    return roomBefore > length ? pointer - kPointerGap - length : start + kEdgeGap;
}

/// The last line's line feed starts no further line.
QString WithoutFinalLineFeed(const QString& text)
{
    return text.endsWith('\n') ? text.chopped(1) : text;
}

/// A text that does not fit its place makes it wider to the right, and taller away from the pointer.
QRect LabelBox(PageViewRef view, const QRect& place, Growth growth, DevicePoint pointer, const QString& text)
{
    const QSize size = place.size().expandedTo(OverlayNote::Measure(view, text));
    // Growing up moves the top by the extra height, so that the bottom stays clear of the pointer:
    // a text 40 high in a place of 19 rises by 21.
    const int rise = growth == Growth::Up ? size.height() - place.height() : 0;
    return {place.topLeft() + QPoint(pointer.x, pointer.y - rise), size};
}

} // namespace

void ShowInfoPopup(PageViewRef view, DevicePoint pointer, QString text, int overlapLevel)
{
    if (text.isEmpty())
        return;
    // Levels count from 0, so level 1 reads as 2. The line goes in before the popup is placed,
    // because it adds to the size.
    if (overlapLevel > 0)
        text.prepend(Format("Overlap Levels: %d\n", overlapLevel + 1));

    const QRect box = ToQRect(PlaceInfoPopup(view, pointer, text));
    // Labels go before the popup is drawn, since hiding them invalidates their boxes and would cut
    // into it. A hidden label has an empty box, which intersects nothing.
    if (box.intersects(g_levelLabel.VisibleBox()) || box.intersects(g_overlapLabel.VisibleBox()))
        HideLevelLabels();
    g_popup.Show(view, box, text, kPopupStyle);
}

void HideInfoPopup()
{
    g_popup.Hide();
}

QRect InfoPopupRect()
{
    return g_popup.VisibleBox();
}

DeviceRect PlaceInfoPopup(PageViewRef view, DevicePoint pointer, const QString& text)
{
    const QSize size = OverlayNote::Measure(view, WithoutFinalLineFeed(text));
    return ToDeviceRect(PlaceInfoPopup(ToQRect(AcroView::Aperture(view)), {pointer.x, pointer.y}, size));
}

QRect PlaceInfoPopup(const QRect& aperture, QPoint pointer, QSize text)
{
    const DeviceRect edges = ToDeviceRect(aperture);
    // With equal room on both sides, the popup goes to the left of the pointer and below it.
    const QPoint corner(PlaceAlong(edges.left, edges.right, pointer.x(), text.width(), Side::Before),
                        PlaceAlong(edges.top, edges.bottom, pointer.y(), text.height(), Side::After));
    return QRect(corner, text).marginsAdded(QMargins() + kPadding);
}

void ShowLevelLabels(const CContentHit& hit, DevicePoint pointer, int overlapLevel)
{
    // Comes before the early return below, so that old labels vanish even when the popup keeps new
    // ones away.
    HideLevelLabels();
    const PageViewRef view = hit.m_pageView;
    const QString level = QString::number(hit.m_level - 1);
    const QString overlap = "ov:" + QString::number(overlapLevel + 1);
    const QRect levelBox = LabelBox(view, kLevelLabelPlace, Growth::Up, pointer, level);
    const QRect overlapBox =
        overlapLevel > 0 ? LabelBox(view, kOverlapLabelPlace, Growth::Down, pointer, overlap) : QRect();

    const QRect popup = InfoPopupRect();
    if (popup.intersects(levelBox) || popup.intersects(overlapBox))
        return;
    g_levelLabel.Show(view, levelBox, level, kLevelLabelStyle);
    if (overlapLevel > 0)
        g_overlapLabel.Show(view, overlapBox, overlap, kOverlapLabelStyle);
}

void HideLevelLabels()
{
    g_levelLabel.Hide();
    g_overlapLabel.Hide();
}
