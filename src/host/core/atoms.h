// Atoms last as long as the process, so one may be kept in a static.
#pragma once

#include "hostapi/core.h"

#include <span>
#include <string_view>

namespace host {

Atom AtomFromString(std::string_view text);
/// Each text's atom, into the span of as many. Quicker than one at a time.
void AtomsFromStrings(std::span<const std::string_view> texts, std::span<Atom> atoms);

/// Followed by a zero byte. Empty for Atom::None and Atom::Invalid; throws for an atom never issued.
std::string_view AtomText(Atom atom);

} // namespace host
