#pragma once

#include "host/content/geometry.h"
#include "host/content/items.h"

#include <QByteArray>

namespace host {

class Resources;

/// Turns content into items. `clip` is the box of the page or form. Damaged content gives what can be
/// made out of it.
std::unique_ptr<ParsedContent> Interpret(const QByteArray& bytes, const Resources& resources, const Bounds& clip,
                                         const TextParameters& inherited);

} // namespace host
