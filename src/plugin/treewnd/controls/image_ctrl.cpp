/*
 * Turns mouse events over a picture into picked colours and paints the masked colours black. Hover
 * and release both go through PickAt, which answers nothing while the view pans, and the signals
 * carry the colour from the unmasked image. ImageToPaint keeps a blackened copy that is remade
 * when the image or the mask changes. ActiveMode, not m_mode, decides what the mouse does, as the
 * space bar can override the mode.
 */
#include "plugin/treewnd/controls/image_ctrl.h"

#include "plugin/platform/resources.h"

#include <QKeyEvent>

#include <algorithm>
#include <span>

namespace {

constexpr QPoint kDropperTip(2, 30);

QImage WithMaskInBlack(QImage image, const ColorMask& mask)
{
    const auto isMasked = [&](QRgb pixel) { return mask.MatchMaskColor(pixel); };
    for (int y = 0; y < image.height(); ++y) {
        // Takes each row as 32-bit pixels, so the image must be in such a format. scanLine
        // detaches this copy, which leaves the caller's image unchanged.
        const std::span row(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width());
        std::ranges::replace_if(row, isMasked, qRgb(0, 0, 0));
    }
    return image;
}

} // namespace

CMVImageCtrl::CMVImageCtrl(QWidget* parent) : PictureView(kDefaultZoom, parent)
{
    viewport()->setMouseTracking(true);
}

QCursor CMVImageCtrl::CursorOf(ToolMode mode)
{
    if (mode == PICK_PAN)
        return Qt::OpenHandCursor;
    return LoadCursor(mode == PICK_ADD ? "pick_add" : "pick_remove", kDropperTip);
}

void CMVImageCtrl::SetToolMode(ToolMode mode)
{
    m_mode = mode;
    UpdateCursor();
}

void CMVImageCtrl::SetMask(const ColorMask& mask)
{
    m_mask = mask;
    // The key stands for the image alone, so it is cleared to have the copy remade for a new mask.
    m_maskedKey = 0;
    viewport()->update();
}

QImage CMVImageCtrl::ImageToPaint() const
{
    // With nothing to mask, and while the view pans or is stretched, the plain image is painted
    // and the copy is left as it is.
    if (m_mask.colors.empty() || IsPanning() || IsStretched())
        return GetImage();
    if (m_maskedKey != GetImage().cacheKey()) {
        m_masked = WithMaskInBlack(GetImage(), m_mask);
        m_maskedKey = GetImage().cacheKey();
    }
    return m_masked;
}

void CMVImageCtrl::mousePressEvent(QMouseEvent* event)
{
    if (ActiveMode() == PICK_PAN)
        PictureView::mousePressEvent(event);
}

void CMVImageCtrl::mouseMoveEvent(QMouseEvent* event)
{
    PictureView::mouseMoveEvent(event);
    if (const std::optional<QRgb> color = PickAt(event->pos()))
        Q_EMIT ColorHovered(*color);
}

void CMVImageCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the base class handles the release, while IsPanning still tells of a drag that
    // this release may end. Otherwise the end of a drag could count as a pick.
    const std::optional<QRgb> color = PickAt(event->pos());
    PictureView::mouseReleaseEvent(event);
    viewport()->update();
    if (!color || event->button() != Qt::LeftButton)
        return;
    // In PICK_PAN there is no colour to get here with, so the other branch means PICK_REMOVE.
    if (m_mode == PICK_ADD)
        Q_EMIT MaskColorAdded(*color);
    else
        Q_EMIT MaskColorRemoved(*color);
}

void CMVImageCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        SetTempPan(true);
    else
        PictureView::keyPressEvent(event);
}

void CMVImageCtrl::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats releases as well as presses; only the real release ends the panning.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        SetTempPan(false);
    else
        PictureView::keyReleaseEvent(event);
}

void CMVImageCtrl::focusOutEvent(QFocusEvent* event)
{
    // Once the focus is gone, the release of the space bar goes elsewhere, and the control would
    // stay in panning mode.
    SetTempPan(false);
    PictureView::focusOutEvent(event);
}

void CMVImageCtrl::SetTempPan(bool on)
{
    m_bTempPan = on;
    UpdateCursor();
}

std::optional<QRgb> CMVImageCtrl::PickAt(QPoint point) const
{
    const std::optional<QPoint> pixel = ClientToImage(point);
    if (!pixel || ActiveMode() == PICK_PAN || IsPanning())
        return std::nullopt;
    return GetImage().pixel(*pixel);
}
