// Finding the installed font that is, or can stand in for, a font of a document. Nothing here raises.
#pragma once

#include "hostapi/pd_sys_font.h"

#include <QByteArray>

struct SysFontMatch {
    SysFontRef font = nullptr;
    QByteArray name;
    bool exact = false; ///< It is the font that was asked for, not just a similar one.

    explicit operator bool() const { return font != nullptr; }
};

/// The font of that name, else the last one whose name contains it or is contained in it.
SysFontMatch LookupSysFont(const QByteArray& name);

/// The host's choice for the font dictionary, else the best that a search by variations of its name finds.
SysFontMatch FindMatchingSysFont(CosObj font);

/// That font, exact or not; null when there is none or its maker forbids all embedding.
SysFontRef FindSysFontWithAttrs(CosObj font);
