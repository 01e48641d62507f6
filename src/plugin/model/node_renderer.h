#pragma once

#include <QBrush>
#include <QImage>

class CPDFNodeCos;

struct Rendering {
    enum class Status {
        Drawn,
        NothingToDraw, ///< There is no drawable, or its box is missing or less than a pixel across.
        TooLarge, ///< At this zoom.
        Failed, ///< The host's error has been shown.
    };

    Status status = Status::NothingToDraw;
    QImage image; ///< Null unless drawn.
};

/// Draws a node through its drawable, at 1.0 with one pixel for each unit of a form or each sample of an image.
/// Asking a node for its drawable ends the previous one, so whoever holds a drawable passes that, not its owner.
/// The image has an alpha channel unless the background is opaque. Never raises.
Rendering RenderNode(CPDFNodeCos& node, double zoom, const QBrush& background);
