// The fonts that are installed on this system.
#pragma once

#include "host/fonts/font_program.h"

namespace host {

struct SystemFont : Referent<SysFontRef> {
    SystemFont(std::string postScriptName, FontFile fontFile)
        : name(std::move(postScriptName)), file(std::move(fontFile))
    {
    }

    std::string name;
    FontFile file;
};

/// Those in a format that a PDF can embed: each PostScript name once, sorted. Listed on first use, for good.
std::span<SystemFont> SystemFonts();

/// Case and separators do not count, so "Arial,Bold" finds "Arial-Bold". Null when there is none.
SystemFont* FindSystemFont(std::string_view name);

/// As FindSystemFont, else the same style of a family that was made to have the same metrics.
SystemFont* FindSystemFontOrStandIn(std::string_view name);

} // namespace host
