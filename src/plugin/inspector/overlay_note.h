#pragma once

#include "hostapi/acro_view.h"

#include <QColor>
#include <QRect>

QRect ToQRect(const DeviceRect& rect);
DeviceRect ToDeviceRect(const QRect& rect);

/// A box of text on a page view's overlay: the info popup or a level label. Rectangles are in device space.
class OverlayNote {
public:
    /// With a border, the host's own drawing fills and frames the box; without, the text's background fills it.
    struct Style {
        QColor text;
        QColor background;
        QColor border = Qt::transparent;
        int padding = 0;
    };

    /// The room that the text takes in that view, without padding.
    static QSize Measure(PageViewRef view, const QString& text);

    /// In place of what it showed before.
    void Show(PageViewRef view, const QRect& box, const QString& text, const Style& style);
    /// Never raises.
    void Hide();

    /// Empty when it is not to be seen: the host also wipes it, by turning the page, scrolling or zooming.
    QRect VisibleBox() const;

private:
    /// What a view shows; its overlay lasts while this stays the same.
    struct Viewpoint {
        int pageIndex = 0;
        DeviceRect aperture;
        FixedRect visibleArea;

        static Viewpoint Of(PageViewRef view);
        bool operator==(const Viewpoint&) const = default;
    };

    PageViewRef m_view = nullptr;
    Viewpoint m_viewpoint;
    QRect m_box;
};
