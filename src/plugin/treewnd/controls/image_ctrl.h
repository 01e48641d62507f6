#pragma once

#include "plugin/editors/stream/color_mask.h"
#include "plugin/treewnd/controls/picture_view.h"

enum ToolMode : int { PICK_PAN, PICK_ADD, PICK_REMOVE };

/// A picture in which a click picks the colour under the pointer, and which shows a mask's colours in black.
/// While the space bar is held, it pans in every mode.
class CMVImageCtrl : public PictureView {
    Q_OBJECT

public:
    static constexpr int kDefaultZoom = 500;

    explicit CMVImageCtrl(QWidget* parent = nullptr);

    static QCursor CursorOf(ToolMode mode);

    void SetToolMode(ToolMode mode);
    void SetMask(const ColorMask& mask);

Q_SIGNALS:
    // Each tells the colour as it was rendered, whether or not it is masked.

    void ColorHovered(QRgb color);
    void MaskColorAdded(QRgb color);
    void MaskColorRemoved(QRgb color);

protected:
    QImage ImageToPaint() const override;
    QCursor IdleCursor() const override { return CursorOf(ActiveMode()); }
    /// A colour is picked from the pixels of the image itself, which a denser rendering would blend.
    double RenderScale() const override { return 1.0; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ToolMode ActiveMode() const { return m_bTempPan ? PICK_PAN : m_mode; }
    void SetTempPan(bool on);
    /// None beside the picture, and while the tool pans.
    std::optional<QRgb> PickAt(QPoint point) const;

    ToolMode m_mode = PICK_PAN;
    bool m_bTempPan = false;
    ColorMask m_mask;
    mutable QImage m_masked;
    mutable qint64 m_maskedKey = 0; ///< The cache key of the rendering that m_masked was made of.
};
