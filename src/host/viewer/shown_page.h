#pragma once

#include "host/core/error.h"
#include "host/pdf/page.h"
#include "host/viewer/page_layout.h"

#include <map>

namespace host {

/// The page that a view is on, with the picture of its visible part, or else the reason why there is none.
class ShownPage {
public:
    /// Starts on the first page.
    explicit ShownPage(Document& document);

    /// Reads the document anew. Beyond its end, takes the last page. Forgets which pages' drawing was stopped
    /// once the document has changed.
    void Load(int index);
    /// False once the document has changed.
    bool IsCurrent() const;

    int Count() const { return m_count; }
    int Index() const { return m_index; }
    bool Exists() const { return !m_loadError; }
    /// Throws when the page does not exist. The address is the same for every page.
    Page& Get();
    /// Why the page could not be had or drawn; empty when all is well.
    QString Problem() const;

    PageLayout LayOut(std::optional<double> zoom, QSize window) const;
    /// Paints that part of the page whose top left corner lies at `corner`. Renders only what it has not got, and
    /// nothing of a page whose drawing was stopped at the time limit, whatever the zoom or the part.
    void Paint(QPainter& painter, QPoint corner, double zoom, const QRect& part, std::chrono::milliseconds timeLimit);

private:
    struct Picture {
        double scale = 0;
        QRect pixels;
        QImage image;
        std::optional<Error> error;
    };

    bool HasPicture(double scale, const QRect& pixels) const;
    void Draw(double scale, const QRect& pixels, std::chrono::milliseconds timeLimit);

    Document& m_document;
    std::uint64_t m_revision = 0;
    int m_count = 0;
    int m_index = 0;
    std::optional<Page> m_page;
    std::optional<Error> m_loadError;
    Picture m_picture;
    /// By page index, since the revision above. Drawing such a page again would only take as long once more.
    std::map<int, Error> m_stopped;
};

} // namespace host
