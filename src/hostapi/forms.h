// The Forms table: the host's script engine.
#pragma once

#include "hostapi/pd_model.h"

namespace Forms {

/// Runs JavaScript that can reach `XMLData` and `event`, and nothing else. Answers `event.value` as a text
/// closed by a zero, which the caller frees; null when the script fails or sets no value. Both texts are
/// UTF-8.
inline constexpr Operation<char*(DocRef, std::string_view script)> RunScript{Table::Forms, 46};

} // namespace Forms
