#include "host/viewer/shown_page.h"

#include "host/pdf/document.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScopeGuard>

namespace host {

ShownPage::ShownPage(Document& document) : m_document(document)
{
    Load(0);
}

void ShownPage::Load(int index)
{
    if (!IsCurrent())
        m_stopped.clear();
    m_picture = {};
    m_count = 0;
    m_loadError = Attempt([&] {
        m_count = PageCount(m_document);
        // Without any page the place is kept, to come back to when the page tree has been mended.
        m_index = m_count > 0 ? std::min(index, m_count - 1) : index;
        m_page = Page(m_document, m_index);
    });
    m_revision = m_document.Revision();
    if (const auto stopped = m_stopped.find(m_index); stopped != m_stopped.end())
        m_picture.error = stopped->second;
}

bool ShownPage::IsCurrent() const
{
    return m_revision == m_document.Revision();
}

Page& ShownPage::Get()
{
    if (m_loadError)
        throw Error(*m_loadError);
    return *m_page;
}

QString ShownPage::Problem() const
{
    const std::optional<Error>& error = m_loadError ? m_loadError : m_picture.error;
    if (!error)
        return {};
    return QObject::tr("Page %1 of \"%2\" cannot be shown.\n\n%3")
        .arg(QString::number(m_index + 1), QFileInfo(m_document.Path()).fileName(), error->Message());
}

PageLayout ShownPage::LayOut(std::optional<double> zoom, QSize window) const
{
    return Exists() ? PageLayout(m_page->Size(), m_page->ToUpright(), zoom, window) : PageLayout();
}

void ShownPage::Paint(QPainter& painter, QPoint corner, double zoom, const QRect& part,
                      std::chrono::milliseconds timeLimit)
{
    if (part.isEmpty() || m_stopped.contains(m_index))
        return;
    const qreal ratio = painter.device()->devicePixelRatio();
    const QRect pixels = QTransform::fromScale(ratio, ratio).mapRect(QRectF(part)).toAlignedRect();
    if (!HasPicture(zoom * ratio, pixels)) {
        Draw(zoom * ratio, pixels, timeLimit);
        m_picture.image.setDevicePixelRatio(ratio);
    }
    painter.drawImage(corner + QPointF(m_picture.pixels.topLeft()) / ratio, m_picture.image);
}

/// The window cannot answer meanwhile, and the pointer says so.
void ShownPage::Draw(double scale, const QRect& pixels, std::chrono::milliseconds timeLimit)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    m_picture = {scale, pixels};
    m_picture.error = Attempt([&] {
        try {
            m_picture.image = m_page->Render(scale, pixels, timeLimit);
        } catch (const DrawingStopped& stopped) {
            m_stopped.insert_or_assign(m_index, stopped);
            throw;
        }
    });
}

/// A failure may have been slow to come, so it stands for the whole page at its scale.
bool ShownPage::HasPicture(double scale, const QRect& pixels) const
{
    return m_picture.scale == scale && (m_picture.error || m_picture.pixels.contains(pixels));
}

} // namespace host
