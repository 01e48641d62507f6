#pragma once

#include <QIcon>

enum NodeImage : std::uint8_t {
    NODE_IMAGE_NONE,
    NODE_IMAGE_INTEGER,
    NODE_IMAGE_FIXED,
    NODE_IMAGE_BOOL,
    NODE_IMAGE_NAME,
    NODE_IMAGE_STRING,
    NODE_IMAGE_DICT,
    NODE_IMAGE_ARRAY,
    NODE_IMAGE_STREAM,
    NODE_IMAGE_CATALOG,
    NODE_IMAGE_PAGES,
    NODE_IMAGE_PAGE,
    NODE_IMAGE_ANNOT,
};

enum NodeOverlay : std::uint8_t { NODE_OVERLAY_NONE, NODE_OVERLAY_INDIRECT };

const QIcon& NodeIcon(NodeImage image, NodeOverlay overlay);
