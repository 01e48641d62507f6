#pragma once

#include <QColor>

#include <vector>

/// What an icon is drawn on unless the user chooses otherwise.
inline constexpr QColor kIconBackground(0x8F, 0x8F, 0x8F);

/// The colours that are to be transparent.
struct ColorMask {
    std::vector<QRgb> colors;
    int tolerance = 0;

    /// Whether red, green and blue each lie within the tolerance of those of one listed colour.
    bool MatchMaskColor(QRgb pixel) const;
};
