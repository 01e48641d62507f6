// The PDSysFont table: the fonts that are installed on this system.
#pragma once

#include "hostapi/cos.h"

/// Valid for good.
using SysFontRef = Opaque<struct SysFontTag>*;

/// A font as page content uses it: a view of its dictionary, owning nothing.
struct ContentFont {
    CosObj object;
};

using FontProtection = std::uint32_t;
inline constexpr FontProtection FONT_NO_PRINT_EMBEDDING = 0x1;
inline constexpr FontProtection FONT_NO_EDIT_EMBEDDING = 0x2;

struct FontAttributes {
    Atom name = Atom::None;
    Atom charSet = Atom::None; ///< "Roman" for a font of the standard Latin characters.
    Atom encoding = Atom::None;
    FontProtection protection = 0; ///< What the font's maker forbids.
};

/// Answers false to stop.
using SysFontEnumProc = bool (*)(SysFontRef, void* clientData);

namespace PDSysFont {

/// Lists each PostScript name once, in sorted order.
inline constexpr Operation<void(SysFontEnumProc, void* clientData)> Enumerate{Table::PDSysFont, 1};
/// The font of the same name, or one made to stand in for it with the same metrics; else null.
inline constexpr Operation<SysFontRef(ContentFont)> FindForFont{Table::PDSysFont, 4};
inline constexpr Operation<FontAttributes(SysFontRef)> Attributes{Table::PDSysFont, 5};
inline constexpr Operation<Atom(SysFontRef)> Name{Table::PDSysFont, 10};

} // namespace PDSysFont
