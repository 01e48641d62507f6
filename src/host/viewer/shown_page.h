#pragma once

#include "host/core/error.h"
#include "host/pdf/background_drawing.h"
#include "host/pdf/page.h"
#include "host/viewer/page_layout.h"

#include <functional>
#include <map>

namespace host {

/// The page that a view is on, with the picture of its visible part, or else the reason why there is none.
///
/// The page's content runs once, into a recording that stays until the page or the document changes. Pictures
/// at each zoom are drawn from it on a thread of their own; meanwhile the last one is shown, scaled.
class ShownPage : public QObject {
public:
    /// Starts on the first page. `pictureArrived` is called when a picture that was drawn meanwhile is there.
    ShownPage(Document& document, std::function<void()> pictureArrived);
    /// Stops the drawing under way.
    ~ShownPage() override;

    /// Reads the document anew. Beyond its end, takes the last page. Forgets which pages' drawing was stopped
    /// once the document has changed.
    void Load(int index);
    /// False once the document has changed.
    bool IsCurrent() const;
    /// Stops the drawing under way and drops the recording, which is out of date or about to be.
    void Forget();
    /// Draws the picture anew from the recording, and shows the last one meanwhile.
    void Redraw();

    int Count() const { return m_count; }
    int Index() const { return m_index; }
    bool Exists() const { return !m_loadError; }
    /// Throws when the page does not exist. The address is the same for every page.
    Page& Get();
    /// Why the page could not be had or drawn; empty when all is well.
    QString Problem() const;
    /// A picture is being drawn for the screen.
    bool IsDrawing() const { return m_drawing != nullptr; }
    /// A picture is being drawn, and there is none of the page to show meanwhile.
    bool ShowsNothingYet() const { return m_drawing != nullptr && m_picture.image.isNull(); }

    PageLayout LayOut(std::optional<double> zoom, QSize window) const;

    enum class Wait : bool {
        No, ///< For the screen: what is not drawn yet is drawn meanwhile, and shown when it is there.
        Yes, ///< For a grab or a print, which must be whole.
    };
    /// Paints that part of the page whose top left corner lies at `corner`. Runs the content only when it has no
    /// recording, and draws only what it has not got; nothing of a page whose drawing was stopped at the time
    /// limit, whatever the zoom or the part.
    void Paint(QPainter& painter, QPoint corner, double zoom, const QRect& part, std::chrono::milliseconds timeLimit,
               Wait wait);

private:
    struct Picture {
        double scale = 0;
        QRect pixels;
        QImage image;
        std::optional<Error> error;
        bool isStale = false; ///< Shown only until the next one is there.
    };

    bool Record(double scale, const QRect& pixels, std::chrono::milliseconds timeLimit);
    bool HasPicture(double scale, const QRect& pixels) const;
    void StartDrawing(double scale, const QRect& pixels, std::chrono::milliseconds timeLimit);
    void TakeDrawing();
    void PaintScaled(QPainter& painter, QPoint corner, double scale) const;

    Document& m_document;
    std::function<void()> m_pictureArrived;
    std::uint64_t m_revision = 0;
    int m_count = 0;
    int m_index = 0;
    std::optional<Page> m_page;
    std::optional<Error> m_loadError;
    std::optional<DisplayList> m_recording;
    Picture m_picture;
    /// By page index, since the revision above. Drawing such a page again would only take as long once more.
    std::map<int, Error> m_stopped;
    /// Tells the drawing under way from those before.
    std::uint64_t m_drawingNumber = 0;
    /// Last: it holds on to the recording until it is gone.
    std::unique_ptr<BackgroundDrawing> m_drawing;
};

} // namespace host
