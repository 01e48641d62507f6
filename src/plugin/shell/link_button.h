#pragma once

#include <QAbstractButton>

/// A button that looks like a link. Its colours suit a light background.
class LinkButton : public QAbstractButton {
public:
    explicit LinkButton(QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor TextColor() const;

    bool m_held = false; ///< Unlike isDown, also while the pointer is away.
};
