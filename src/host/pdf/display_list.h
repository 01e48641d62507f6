#pragma once

#include "host/pdf/mupdf.h"

#include <QImage>

#include <chrono>

namespace host {

/// What content drew, recorded once: the fonts, images and shadings that it holds are its own, so that it can be
/// drawn again at any scale, on any thread.
class DisplayList {
public:
    /// Takes over the reference.
    explicit DisplayList(fz_display_list* list) : m_list(list) {}

    /// The given pixels of recorded space times the scale, on a transparent ground. Throws when they are too many,
    /// and DrawingStopped when drawing takes longer than the time limit. Answers a null image when another thread
    /// aborted the cookie.
    QImage Draw(double scale, const QRect& pixels, std::chrono::milliseconds timeLimit, fz_cookie& cookie) const;

private:
    using ListPtr = Owned<fz_display_list, fz_drop_display_list>;

    ListPtr m_list;
};

/// A transparent image of that size. Throws when it is too large.
QImage NewTransparentImage(QSize size);

} // namespace host
