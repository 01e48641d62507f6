// Atoms last as long as the process, so one may be kept in a static.
#pragma once

#include "hostapi/core.h"

namespace host {

Atom AtomFromString(std::string_view text);

/// Followed by a zero byte. Empty for Atom::None and Atom::Invalid; throws for an atom never issued.
std::string_view AtomText(Atom atom);

} // namespace host
