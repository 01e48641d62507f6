#pragma once

#include "host/fonts/letters.h"
#include "host/fonts/system_fonts.h"

namespace host {

/// How a simple font keeps its letters when it gets another program.
struct EncodingPlan {
    /// To be named in /Differences, where the font left the choice to a program that now chooses otherwise.
    Letters added;
    bool isSymbolic = false;
};

/// Throws an Error that tells which letter would be lost.
EncodingPlan PlanEncoding(pdf_obj* font, const pdf_font_desc& loaded, const SystemFont& systemFont,
                          const FontProgram& program);

} // namespace host
