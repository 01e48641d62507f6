#pragma once

#include "host/pdf/drawing_time.h"
#include "host/pdf/mupdf.h"

#include <QImage>
#include <QTransform>

#include <thread>

namespace host {

class Document;

/// A transparent image that content streams are drawn into. Damaged content is drawn as far as it goes.
///
/// MuPDF's own way to draw a page is not used, because it writes appearances into the document.
class Canvas {
public:
    /// The pixels are a part of the space that the matrices below map to. Throws when they are too many.
    /// The time limit counts from here.
    Canvas(Document& document, const QRect& pixels, std::chrono::milliseconds timeLimit = kDrawingTimeLimit);

    /// Draws a stream, or an array of them, clipped to a box in its own space.
    void DrawContent(pdf_obj* contents, pdf_obj* resources, const QRectF& clip, const QTransform& toPixels);
    /// Draws a form as the operator Do would.
    void DrawForm(pdf_obj* form, pdf_obj* outerResources, const QTransform& toPixels);

    /// The last thing that could not be drawn.
    const std::optional<Error>& LastError() const { return m_lastError; }

    /// Throws DrawingStopped when drawing took longer than the time limit.
    QImage Finish();

private:
    void Run(pdf_obj* resources, const QTransform& toPixels,
             const std::function<void(fz_context*, pdf_processor*)>& operators);

    Document& m_document;
    std::chrono::milliseconds m_timeLimit;
    QImage m_image;
    PixmapPtr m_pixmap;
    std::optional<Error> m_lastError;
    fz_cookie m_cookie{};
    std::jthread m_watchdog; // Last, so that it ends first.
};

} // namespace host
