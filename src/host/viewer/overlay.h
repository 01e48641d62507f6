#pragma once

#include <QImage>

#include <memory>

class QPainter;

namespace host {

/// A clear sheet over a window, which keeps what is drawn on it. It speaks the window's coordinates.
class Overlay {
public:
    /// Call it before drawing. It wipes the sheet only when that has to be another.
    void Fit(QSize size, qreal pixelRatio);

    /// An image takes one painter at a time, so all who draw at once share it.
    std::shared_ptr<QPainter> Painter();
    /// Tells where the painter has drawn; nothing else is shown.
    void MarkDrawn(const QRect& area);
    /// For when that is not known: looks at the pixels, and answers the bounds of all that is drawn.
    QRect FindDrawn();

    void Erase(const QRect& area);
    void Clear() { Erase(m_drawn); }

    void Paint(QPainter& painter) const;

private:
    std::shared_ptr<QImage> m_sheet;
    std::weak_ptr<QPainter> m_painter;
    QRect m_drawn;
};

} // namespace host
