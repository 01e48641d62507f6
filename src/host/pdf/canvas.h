#pragma once

#include "host/pdf/deadline.h"
#include "host/pdf/display_list.h"
#include "host/pdf/drawing_time.h"

#include <QTransform>

namespace host {

class Document;

/// Records what content streams draw, in the space that the matrices below map to, to be drawn from the list on
/// any thread. Damaged content is recorded as far as it goes.
///
/// MuPDF's own way to draw a page is not used, because it writes appearances into the document.
class Canvas {
public:
    /// The time limit counts from here.
    explicit Canvas(Document& document, std::chrono::milliseconds timeLimit = kDrawingTimeLimit);

    /// Draws a stream, or an array of them, clipped to a box in its own space.
    void DrawContent(pdf_obj* contents, pdf_obj* resources, const QRectF& clip, const QTransform& toPixels);
    /// Draws a form as the operator Do would.
    void DrawForm(pdf_obj* form, pdf_obj* outerResources, const QTransform& toPixels);

    /// The last thing that could not be drawn.
    const std::optional<Error>& LastError() const { return m_lastError; }

    /// Throws DrawingStopped when recording took longer than the time limit.
    DisplayList Finish();

private:
    using ListPtr = Owned<fz_display_list, fz_drop_display_list>;

    void Run(pdf_obj* resources, const QTransform& toPixels,
             const std::function<void(fz_context*, pdf_processor*)>& operators);

    Document& m_document;
    std::chrono::milliseconds m_timeLimit;
    ListPtr m_list;
    DevicePtr m_device;
    std::optional<Error> m_lastError;
    fz_cookie m_cookie{};
    Deadline m_deadline; // Last, so that it ends first.
};

} // namespace host
