#pragma once

#include "host/content/geometry.h"
#include "host/content/items.h"

namespace host {

class Resources;

/// Turns content into items. `clip` is the box of the page or form. Damaged content gives what can be
/// made out of it.
ParsedContent Interpret(std::string_view bytes, const Resources& resources, const Bounds& clip,
                        const TextParameters& inherited);

} // namespace host
