/*
 * Renders a node to an image and paints that image in a scrollable viewport, stretched while the
 * zoom differs from that of the rendering. Rerender replaces m_rendering and records its zoom in
 * m_nZoomBase; SetZoom by itself changes m_nZoom and so the size that ShownSize gives. The place
 * in the picture lives in m_center: UpdateScrollBars sets the bars from it, and scrollContentsBy
 * derives it again when the user scrolls. Painting and ClientToImage both go through PictureRect,
 * so they agree on where the picture is.
 */
#include "plugin/treewnd/controls/picture_view.h"

#include "plugin/model/cos_node.h"
#include "plugin/platform/wait_cursor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSlider>

namespace {

constexpr int kCheckerSquare = 8;
constexpr int kScrollLine = 10;

void SetUpBar(QScrollBar& bar, int pictureExtent, int viewExtent)
{
    bar.setRange(0, std::max(0, pictureExtent - viewExtent));
    bar.setPageStep(viewExtent);
    bar.setSingleStep(kScrollLine);
}

} // namespace

QBrush CheckerboardBrush()
{
    const QColor dark(0xCC, 0xCC, 0xCC);
    QImage tile(2 * kCheckerSquare, 2 * kCheckerSquare, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.fillRect(0, 0, kCheckerSquare, kCheckerSquare, dark);
    painter.fillRect(kCheckerSquare, kCheckerSquare, kCheckerSquare, kCheckerSquare, dark);
    painter.end();
    return tile;
}

QBrush PreferredBackground()
{
    switch (g_streamEditorBkGndSel) {
    case Background::None: return Qt::NoBrush;
    case Background::White: return Qt::white;
    case Background::Black: return Qt::black;
    case Background::Custom: return g_streamEditorBkGndColor;
    default: return CheckerboardBrush();
    }
}

PictureView::PictureView(int defaultZoom, QWidget* parent)
    : QAbstractScrollArea(parent), m_nDefaultZoom(defaultZoom), m_nZoom(defaultZoom), m_nZoomBase(defaultZoom)
{
    viewport()->setBackgroundRole(QPalette::Window);
    UpdateCursor();
}

bool PictureView::SetNode(CPDFNodeCos* node)
{
    m_node = node;
    m_center = {0.5, 0.5};
    Rerender();
    // Rerender drops a node that has nothing to draw, so what is left in m_node is the answer.
    return GetNode() != nullptr;
}

CPDFNodeCos* PictureView::GetNode() const
{
    return m_node;
}

void PictureView::SetBackground(const QBrush& background)
{
    m_background = background;
    Rerender();
}

bool PictureView::SetZoom(int zoom)
{
    if (zoom < kMinZoom || zoom > kMaxZoom)
        return false;
    m_nZoom = zoom;
    UpdateScrollBars();
    return true;
}

void PictureView::ResetZoom()
{
    if (m_nZoom == m_nDefaultZoom && !IsStretched())
        return;
    SetZoom(m_nDefaultZoom);
    Rerender();
}

void PictureView::Rerender()
{
    // Two large renderings need not fit in memory together.
    m_rendering = {};
    m_nZoomBase = m_nZoom;
    if (CPDFNodeCos* const node = m_node) {
        const CWaitCursor wait;
        const double scale = RenderScale();
        // With a default zoom of 100, a zoom of 200 and a RenderScale of 1.5, the node is rendered
        // at 3 times its natural size.
        m_rendering = RenderNode(*node, scale * m_nZoom / m_nDefaultZoom, m_background);
        m_rendering.image.setDevicePixelRatio(scale);
    }

    // A picture that was zoomed to less than a pixel comes back at a larger zoom.
    const bool shrunkAway = m_rendering.status == Rendering::Status::NothingToDraw && m_nZoom < m_nDefaultZoom;
    // Forgetting the node is what makes SetNode fail. One that was too large is kept, so that
    // zooming out can still bring its picture.
    if (m_rendering.image.isNull() && m_rendering.status != Rendering::Status::TooLarge && !shrunkAway)
        m_node = nullptr;
    UpdateScrollBars();
}

bool PictureView::HandleZoomKey(const QKeyEvent& event)
{
    const bool in = event.key() == Qt::Key_Equal || event.key() == Qt::Key_Plus;
    if (!in && event.key() != Qt::Key_Minus)
        return false;
    // At a limit SetZoom refuses and nothing is rendered or emitted, yet the key still counts as
    // handled.
    if (SetZoom(m_nZoom + (in ? kZoomStep : -kZoomStep))) {
        Rerender();
        Q_EMIT ZoomChanged(m_nZoom);
    }
    return true;
}

void PictureView::AttachZoomSlider(QSlider& slider)
{
    const auto followSlider = [this, &slider] {
        SetZoom(slider.value());
        // While the slider is held the old image is just stretched; its release, or a change by
        // other means, renders. A release at the rendered zoom costs nothing.
        if (!slider.isSliderDown() && IsStretched())
            Rerender();
    };
    connect(&slider, &QSlider::valueChanged, this, followSlider);
    connect(&slider, &QSlider::sliderReleased, this, followSlider);
    connect(this, &PictureView::ZoomChanged, &slider, [&slider](int zoom) {
        // Otherwise setValue would emit valueChanged and set the zoom again, possibly to a value
        // clamped to the slider's range.
        const QSignalBlocker quiet(slider);
        slider.setValue(zoom);
    });
}

std::optional<QPoint> PictureView::ClientToImage(QPoint point) const
{
    const QRect picture = PictureRect();
    if (!picture.contains(point))
        return std::nullopt;
    const QPoint offset = point - picture.topLeft();
    // An image of 400 pixels shown 800 wide maps offset 300 to pixel 150. The product is taken in
    // 64 bits because it can exceed an int.
    return QPoint(static_cast<int>(qint64{offset.x()} * GetImage().width() / picture.width()),
                  static_cast<int>(qint64{offset.y()} * GetImage().height() / picture.height()));
}

void PictureView::PaintImage(QPainter& painter) const
{
    const QRect view = viewport()->rect();
    if (m_rendering.status == Rendering::Status::TooLarge) {
        painter.drawText(view, Qt::AlignCenter | Qt::TextWordWrap,
                         "The picture is too large to draw at this zoom.\nPress - to zoom out.");
        return;
    }

    const QRect picture = PictureRect();
    // Ties the pattern to the picture, so that a checkerboard scrolls along with it.
    painter.setBrushOrigin(picture.topLeft());
    painter.fillRect(view, m_background);
    if (picture.isEmpty())
        return;

    const QRectF visible = view & picture;
    // Without a background, black ink would be lost on a dark theme.
    if (GetImage().hasAlphaChannel())
        painter.fillRect(visible, Qt::white);

    const QImage image = ImageToPaint();
    // Only the visible part is drawn. With 400 image pixels shown 800 wide the factor is 0.5, so
    // the stretch from 100 to 300 of the picture comes from pixels 50 to 150.
    const QTransform toImage = QTransform::fromScale(static_cast<double>(image.width()) / picture.width(),
                                                     static_cast<double>(image.height()) / picture.height());
    painter.drawImage(visible, image, toImage.mapRect(visible.translated(-picture.topLeft())));
}

void PictureView::UpdateCursor()
{
    viewport()->setCursor(IsPanning() ? Qt::ClosedHandCursor : IdleCursor());
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // Scrolled to 100 and pressed at 30, the anchor is 130; moving the pointer to 20 then scrolls
    // to 110, which keeps the same point under it.
    m_panAnchor = ScrollPosition() + event->pos();
    UpdateCursor();
}

void PictureView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_panAnchor)
        ScrollTo(*m_panAnchor - event->pos());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    m_panAnchor.reset();
    UpdateCursor();
}

void PictureView::keyPressEvent(QKeyEvent* event)
{
    if (!HandleZoomKey(*event))
        QAbstractScrollArea::keyPressEvent(event);
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    PaintImage(painter);
}

void PictureView::resizeEvent(QResizeEvent*)
{
    UpdateScrollBars();
}

QSize PictureView::ShownSize() const
{
    return (GetImage().deviceIndependentSize() * (static_cast<double>(m_nZoom) / m_nZoomBase)).toSize();
}

/// In the viewport, and centred in a direction in which it fits.
QRect PictureView::PictureRect() const
{
    const QSize spare = (viewport()->size() - ShownSize()).expandedTo({0, 0});
    return {QPoint(spare.width() / 2, spare.height() / 2) - ScrollPosition(), ShownSize()};
}

QPoint PictureView::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PictureView::ScrollTo(QPoint position)
{
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void PictureView::UpdateScrollBars()
{
    // Changing the ranges can move the bars. Without the flag, scrollContentsBy would take those
    // moves for the user's and overwrite m_center before it is used below.
    const QScopedValueRollback updating(m_updatingBars, true);
    const QSize picture = ShownSize();
    const QSize view = viewport()->size();
    SetUpBar(*horizontalScrollBar(), picture.width(), view.width());
    SetUpBar(*verticalScrollBar(), picture.height(), view.height());
    // A centre of 0.5 in a picture 800 wide and a view of 300 gives 400 - 150 = 250. The bars
    // clamp the result but m_center keeps its value, so zooming out and in again returns to the
    // same place.
    ScrollTo({qRound(m_center.x() * picture.width() - view.width() / 2.0),
              qRound(m_center.y() * picture.height() - view.height() / 2.0)});
    // Needed even when neither bar moves, as scrollContentsBy is then not called.
    viewport()->update();
}

void PictureView::scrollContentsBy(int, int)
{
    const QRect picture = PictureRect();
    if (!m_updatingBars && !picture.isEmpty()) {
        const QPointF middle = QRectF(viewport()->rect()).center() - picture.topLeft();
        m_center = {middle.x() / picture.width(), middle.y() / picture.height()};
    }
    viewport()->update();
}
