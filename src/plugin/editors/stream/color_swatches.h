// Controls that show one colour.
#pragma once

#include "plugin/editors/stream/color_mask.h"

#include <QFrame>
#include <QPushButton>

class CColorPatch : public QFrame {
    Q_OBJECT

public:
    explicit CColorPatch(QWidget* parent = nullptr);

    void SetColor(const QColor& color);
};

/// A click lets the user choose another.
class CColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);

    QColor GetColor() const { return m_color; }
    void SetColor(const QColor& color);

Q_SIGNALS:
    void ColorChosen(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnClicked();

    QColor m_color = kIconBackground;
};
