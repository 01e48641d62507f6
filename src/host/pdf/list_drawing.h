// Drawing a recording into pixels, for the code that knows MuPDF.
#pragma once

#include "host/pdf/display_list.h"
#include "host/pdf/mupdf.h"

#include <QImage>

#include <chrono>

namespace host {

/// The given pixels of recorded space times the scale, on a transparent ground. Throws when they are too many, and
/// DrawingStopped when drawing takes longer than the time limit. Answers a null image when another thread aborted
/// the cookie.
QImage DrawList(const DisplayList& list, double scale, const QRect& pixels, std::chrono::milliseconds timeLimit,
                fz_cookie& cookie);

/// The same of a page's recording, on white. Touches no document, so it may run on a thread of its own.
QImage DrawPage(const DisplayList& page, double scale, const QRect& pixels, std::chrono::milliseconds timeLimit,
                fz_cookie& cookie);

/// A transparent image of that size. Throws when it is too large.
QImage NewTransparentImage(QSize size);

} // namespace host
