/*
 * Computes window positions by listing candidate places, moving each onto the screen and taking
 * the one that then covers least of the given area.
 */
#include "plugin/platform/window_placement.h"

#include <QWidget>

#include <algorithm>
#include <array>

namespace {

QRect OnScreen(QRect frame, const QRect& screen)
{
    // Taking the maximum last lets the left edge win when the frame is wider than the screen. On a
    // screen 1920 wide from 0, a frame 400 wide at 1800 moves to 1520.
    frame.moveLeft(std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width())));
    frame.moveTop(std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height())));
    return frame;
}

qint64 Covered(const QRect& frame, const QRect& area)
{
    const QRect common = frame & area;
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

/// The first of the places that covers the least of the area.
template <std::size_t N>
QRect LeastCovering(const std::array<QRect, N>& places, const QRect& area, const QRect& screen)
{
    // A tie goes to the earlier place, so callers list places by preference. Places are measured
    // as moved onto the screen but returned unmoved, so callers apply OnScreen again.
    return std::ranges::min(places, {}, [&](const QRect& place) { return Covered(OnScreen(place, screen), area); });
}

} // namespace

QRect PlaceBeside(const QRect& other, QSize size, const QRect& screen)
{
    const std::array places{
        QRect(QPoint(other.right() + 1, other.top()), size),
        QRect(QPoint(other.left() - size.width(), other.top()), size),
        QRect(QPoint(other.left(), other.bottom() + 1), size),
        QRect(QPoint(other.left(), other.top() - size.height()), size),
    };
    return OnScreen(LeastCovering(places, other, screen), screen);
}

QRect MoveClearOf(const QRect& frame, const QRect& area, const QRect& screen)
{
    if (!frame.intersects(area))
        return frame;
    const QRect below = frame.translated(0, area.bottom() + 1 - frame.top());
    const QRect above = frame.translated(0, area.top() - 1 - frame.bottom());
    // For an area from 100 to 199 and a frame from 150 to 249, below is 50 away and above 150, so
    // below goes first.
    const bool belowIsNearer = below.top() - frame.top() <= frame.top() - above.top();
    const std::array places = belowIsNearer ? std::array{below, above} : std::array{above, below};
    return OnScreen(LeastCovering(places, area, screen), screen);
}

QMargins FrameMargins(const QWidget& window, const QWidget& like)
{
    // A window that has not been shown has no frame to measure yet.
    const QWidget& framed = window.isVisible() ? window : like;
    const QRect frame = framed.frameGeometry();
    const QRect inside = framed.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}
