#pragma once

#include "plugin/platform/dialog.h"

#include <QSvgRenderer>

/// The About box. A click on its background closes it.
class CDlgAbout : public CDialog {
    Q_OBJECT

public:
    CDlgAbout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSvgRenderer m_background;
};
