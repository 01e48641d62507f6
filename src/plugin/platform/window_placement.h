// Where a window goes among others. Rectangles are frames, the title bar included, in screen coordinates.
#pragma once

#include <QRect>

class QWidget;

/// A frame of that size beside `other`: to its right where the screen has room, else to its left, else where it
/// covers the least of it, also above or below it. Beside it, the two tops are level as far as the screen allows.
QRect PlaceBeside(const QRect& other, QSize size, const QRect& screen);
/// The frame moved up or down as little as uncovers the area, where the screen has room for that; else moved where
/// it covers the least of it.
QRect MoveClearOf(const QRect& frame, const QRect& area, const QRect& screen);

/// The window's frame around its contents: also before it is first shown, when the frame of the window that it goes
/// with is the best guess.
QMargins FrameMargins(const QWidget& window, const QWidget& like);
