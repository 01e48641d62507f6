// The families of colour spaces, and the kinds of pattern.
#pragma once

#include "hostapi/cos.h"

enum class ColorFamily : int {
    Other,
    CalRGB,
    CalGray,
    CalLab,
    ICCBased,
    DeviceRGB,
    DeviceCMYK,
    DeviceGray,
    Separation,
    DeviceN,
    Indexed,
    Pattern,
};

/// Deeper than any valid colour space rests on others; one that refers back to itself is followed no further.
inline constexpr int kMaxColorSpaceDepth = 8;

// Values of /PatternType
inline constexpr int kTilingPattern = 1;
inline constexpr int kShadingPattern = 2;

// Values of /PaintType
inline constexpr int kColoredTiling = 1;
inline constexpr int kUncoloredTiling = 2;

/// The name must be exact.
ColorFamily ColorSpaceCode(std::string_view familyName);

/// -1 when the family alone does not tell; 0 for ColorFamily::Other.
int ColorSpaceComponents(ColorFamily family);

/// The name that a colour space is, or that its array begins with; empty when there is none.
std::string_view FamilyNameOf(CosObj colorSpace);
