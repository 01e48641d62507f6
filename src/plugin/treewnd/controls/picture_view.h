#pragma once

#include "plugin/model/node_renderer.h"
#include "plugin/model/tree_node.h"

#include <QAbstractScrollArea>

#include <optional>

class QSlider;

/// Light and dark squares, which show where a picture is transparent.
QBrush CheckerboardBrush();

/// The background that the preferences choose for pictures.
QBrush PreferredBackground();

/// Shows what a node draws, on a background. The keys = and - zoom it, and dragging pans it. It is rendered once
/// for each zoom; one that is too large for that gives way to a notice until the zoom is smaller.
class PictureView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 3000;
    static constexpr int kZoomStep = 50;

    /// At the default zoom a picture has its natural size.
    explicit PictureView(int defaultZoom, QWidget* parent = nullptr);

    /// Renders the node, which stays the caller's, at the present zoom and shows its middle. False when it has
    /// nothing to show; so has a null node.
    bool SetNode(CPDFNodeCos* node);
    /// Null once the node is gone.
    CPDFNodeCos* GetNode() const;

    /// Renders again.
    void SetBackground(const QBrush& background);

    int GetZoom() const { return m_nZoom; }
    /// Stretches the rendering about the middle of the view, quickly enough for a slider that is being dragged;
    /// Rerender then makes it sharp. False for a zoom beyond the limits.
    bool SetZoom(int zoom);
    void ResetZoom();
    /// Renders at the present zoom. The middle of the view stays.
    void Rerender();
    /// Does what a zoom key does: zooms, renders and emits ZoomChanged. False for any other key.
    bool HandleZoomKey(const QKeyEvent& event);
    /// From now on the slider sets the zoom, and follows the zoom keys.
    void AttachZoomSlider(QSlider& slider);

    /// The picture with its background; null when none is shown. It has the screen's pixels, so its
    /// deviceIndependentSize is the size that it is shown at, before any stretch.
    const QImage& GetImage() const { return m_rendering.image; }
    /// Whether the zoom has changed since the picture was rendered.
    bool IsStretched() const { return m_nZoom != m_nZoomBase; }
    /// The pixel of the image under a point of the viewport; none beside the picture.
    std::optional<QPoint> ClientToImage(QPoint point) const;
    bool IsPanning() const { return m_panAnchor.has_value(); }

    /// Paints what the viewport shows, in the viewport's coordinates.
    void PaintImage(QPainter& painter) const;

Q_SIGNALS:
    /// The user changed it with a key.
    void ZoomChanged(int zoom);

protected:
    /// What is painted in the picture's place; it must have the size of GetImage.
    virtual QImage ImageToPaint() const { return GetImage(); }
    /// Pixels of the rendering for each unit of the view: by default the screen's, so that it is sharp.
    virtual double RenderScale() const { return devicePixelRatioF(); }
    /// The cursor while nothing is being dragged.
    virtual QCursor IdleCursor() const { return Qt::OpenHandCursor; }
    void UpdateCursor();

    // Mouse events are those of the viewport.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize ShownSize() const;
    QRect PictureRect() const;
    QPoint ScrollPosition() const;
    void ScrollTo(QPoint position);
    void UpdateScrollBars();
    void scrollContentsBy(int dx, int dy) override;

    const int m_nDefaultZoom;
    int m_nZoom;
    int m_nZoomBase; ///< The zoom of the rendering.
    NodePtr<CPDFNodeCos> m_node;
    Rendering m_rendering;
    QBrush m_background;
    /// The point of the picture that is kept in the middle of the view, in fractions of its size.
    QPointF m_center{0.5, 0.5};
    bool m_updatingBars = false;
    std::optional<QPoint> m_panAnchor; ///< The point of the picture that the pointer holds.
};
