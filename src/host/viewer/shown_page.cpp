#include "host/viewer/shown_page.h"

#include "host/pdf/document.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScopeGuard>

namespace host {
namespace {

/// Half a window more on each side, within the page: a scroll step that stays within it finds its picture there
/// at once, and the window shows no paper at its edge meanwhile.
QRect WithRoomToScroll(const QRect& pixels, QSizeF pageSize, double scale)
{
    const QRect page = QRectF(QPointF(), pageSize * scale).toAlignedRect();
    const int across = pixels.width() / 2;
    const int down = pixels.height() / 2;
    return (pixels.adjusted(-across, -down, across, down) & page) | pixels;
}

} // namespace

ShownPage::ShownPage(Document& document, std::function<void()> pictureArrived)
    : m_document(document), m_pictureArrived(std::move(pictureArrived))
{
    Load(0);
}

ShownPage::~ShownPage()
{
    Forget();
}

void ShownPage::Load(int index)
{
    Forget();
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

void ShownPage::Forget()
{
    m_drawing.reset();
    m_recording.reset();
}

void ShownPage::Redraw()
{
    m_drawing.reset();
    m_picture.isStale = true;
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
                      std::chrono::milliseconds timeLimit, Wait wait)
{
    if (part.isEmpty() || m_stopped.contains(m_index))
        return;
    const qreal ratio = painter.device()->devicePixelRatio();
    const double scale = zoom * ratio;
    const QRect pixels = QTransform::fromScale(ratio, ratio).mapRect(QRectF(part)).toAlignedRect();
    if (!HasPicture(scale, pixels)) {
        if (!m_drawing || m_drawing->Scale() != scale || !m_drawing->Pixels().contains(pixels)) {
            m_drawing.reset();
            if (Record(scale, pixels, timeLimit))
                StartDrawing(scale, wait == Wait::No ? WithRoomToScroll(pixels, m_page->Size(), scale) : pixels,
                             timeLimit);
        }
        if (m_drawing && wait == Wait::Yes)
            TakeDrawing();
    }
    if (HasPicture(scale, pixels)) {
        m_picture.image.setDevicePixelRatio(ratio);
        painter.drawImage(corner + QPointF(m_picture.pixels.topLeft()) / ratio, m_picture.image);
    } else {
        painter.fillRect(part.translated(corner), Qt::white);
        PaintScaled(painter, corner, scale);
    }
}

/// The window cannot answer meanwhile, and the pointer says so.
bool ShownPage::Record(double scale, const QRect& pixels, std::chrono::milliseconds timeLimit)
{
    if (m_recording)
        return true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const std::optional<Error> error = Attempt([&] {
        try {
            m_recording.emplace(m_page->Record(timeLimit));
        } catch (const DrawingStopped& stopped) {
            m_stopped.insert_or_assign(m_index, stopped);
            throw;
        }
    });
    if (error)
        m_picture = {scale, pixels, {}, error};
    return !error;
}

void ShownPage::StartDrawing(double scale, const QRect& pixels, std::chrono::milliseconds timeLimit)
{
    // That failure was at another scale.
    if (m_picture.error)
        m_picture = {};
    const auto arrived = [this, number = ++m_drawingNumber] {
        // The call may be late, for a drawing that was waited for or stopped meanwhile.
        if (m_drawing && number == m_drawingNumber) {
            TakeDrawing();
            m_pictureArrived();
        }
    };
    const std::optional<Error> error = Attempt([&] {
        m_drawing = std::make_unique<BackgroundDrawing>(*m_recording, scale, pixels, timeLimit, *this, arrived);
    });
    if (error)
        m_picture = {scale, pixels, {}, error};
}

/// Waits for the drawing under way, if it is not done.
void ShownPage::TakeDrawing()
{
    const std::unique_ptr<BackgroundDrawing> drawing = std::move(m_drawing);
    BackgroundDrawing::Result& result = drawing->Wait();
    if (result.stopped)
        m_stopped.insert_or_assign(m_index, *result.error);
    m_picture = {drawing->Scale(), drawing->Pixels(), std::move(result.image), std::move(result.error)};
}

/// What there is of the last picture, until the one at this scale is there.
void ShownPage::PaintScaled(QPainter& painter, QPoint corner, double scale) const
{
    if (m_picture.image.isNull())
        return;
    const double factor = scale / m_picture.scale;
    const qreal ratio = painter.device()->devicePixelRatio();
    const QRectF place(QPointF(m_picture.pixels.topLeft()) * factor / ratio,
                       QSizeF(m_picture.pixels.size()) * factor / ratio);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place.translated(corner), m_picture.image, QRectF(m_picture.image.rect()));
    painter.restore();
}

/// A failure may have been slow to come, so it stands for the whole page at its scale.
bool ShownPage::HasPicture(double scale, const QRect& pixels) const
{
    return !m_picture.isStale && m_picture.scale == scale && (m_picture.error || m_picture.pixels.contains(pixels));
}

} // namespace host
