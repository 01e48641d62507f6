#include "plugin/editors/stream/color_mask.h"

#include <algorithm>

bool ColorMask::MatchMaskColor(QRgb pixel) const
{
    return std::ranges::any_of(colors, [&](QRgb color) {
        const auto isNear = [&](int (*channel)(QRgb)) {
            return std::abs(channel(pixel) - channel(color)) <= tolerance;
        };
        return isNear(qRed) && isNear(qGreen) && isNear(qBlue);
    });
}
