#pragma once

#include <QPointF>

#include <vector>

namespace host {
class Page;
}

/// In page space, and all on the page: the middles of its first annotations and elements, then a grid.
std::vector<QPointF> HoverPoints(host::Page& page);
