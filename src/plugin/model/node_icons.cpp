#include "plugin/model/node_icons.h"

#include "plugin/platform/resources.h"

#include <QPainter>

#include <array>

namespace {

/// In the order of NodeImage.
constexpr std::array kIconNames = {"node_none",   "node_integer", "node_fixed", "node_bool",   "node_name",
                                   "node_string", "node_dict",    "node_array", "node_stream", "node_catalog",
                                   "node_pages",  "node_page",    "node_annot"};

/// Sixteen pixels at the usual scale factors.
constexpr std::array kIconSizes = {16, 20, 24, 32, 48};

QIcon DrawIcon(NodeImage image, NodeOverlay overlay)
{
    const QIcon picture = LoadIcon(kIconNames[image]);
    const QIcon mark = overlay == NODE_OVERLAY_INDIRECT ? LoadIcon("node_indirect") : QIcon();
    QIcon icon;
    for (const int size : kIconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.paint(&painter, pixmap.rect());
        mark.paint(&painter, pixmap.rect());
        painter.end();
        icon.addPixmap(pixmap);
        // Else the style tints it with the colour of the selection, which some icons are close to.
        icon.addPixmap(pixmap, QIcon::Selected);
    }
    return icon;
}

} // namespace

const QIcon& NodeIcon(NodeImage image, NodeOverlay overlay)
{
    static std::array<std::array<QIcon, 2>, kIconNames.size()> cache;
    QIcon& icon = cache[image][overlay];
    if (icon.isNull())
        icon = DrawIcon(image, overlay);
    return icon;
}
