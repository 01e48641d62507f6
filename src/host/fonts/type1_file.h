#pragma once

#include "host/fonts/font_program.h"

#include <optional>

namespace host {

/// The clear text, the encrypted part in binary and the trailer of a Type 1 font file, which may be
/// segmented (.pfb), hexadecimal (.pfa) or plain (.t1). None when it is neither.
std::optional<EmbeddableProgram> SplitType1File(const QByteArray& file);

} // namespace host
