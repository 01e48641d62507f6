#include "page_pictures.h"

#include "host/core/error.h"
#include "host/pdf/document.h"
#include "host/pdf/page.h"

namespace {

constexpr double kLongerSide = 800;
/// Far from the host's own limit, at which a drawing would fail one time and succeed another.
constexpr std::chrono::seconds kSlowDrawing{3};

/// Null when it cannot be drawn.
QImage Draw(DocRef doc, int index)
{
    host::Document& document = host::Document::Of(doc);
    // An image that is cached at another scale would give other pixels.
    document.Refresh();
    try {
        const host::Page page(document, index);
        const double scale = kLongerSide / std::max(page.Size().width(), page.Size().height());
        return page.Render(scale, QRectF({}, page.Size() * scale).toAlignedRect());
    } catch (const host::Error&) {
        return {};
    }
}

} // namespace

PagePictures::PagePictures(Session& session) : m_session(session), m_pageCount(session.PageCount())
{
    for (int index = 0; index < session.FirstPages(); ++index) {
        session.Step(QString("draw page %1").arg(index + 1));
        const QDeadlineTimer slow(kSlowDrawing);
        const QImage picture = Draw(session.Doc(), index);
        if (picture.isNull())
            Report(Topic::PassedOver, "comparing a page: it could not be drawn before");
        else if (slow.hasExpired())
            Report(Topic::PassedOver, "comparing a page: it is too slow to draw");
        else if (picture != Draw(session.Doc(), index))
            Report(Topic::PassedOver, "comparing a page: it never looks the same twice");
        else
            m_pictures[index] = picture;
    }
}

void PagePictures::CheckSame() const
{
    Check(m_session.PageCount() == m_pageCount, "The number of pages has changed");
    for (const auto& [index, picture] : m_pictures) {
        m_session.Step(QString("compare page %1").arg(index + 1));
        Check(Draw(m_session.Doc(), index) == picture, "It does not look as before");
        Report(Topic::Done, "pages compared");
    }
}
