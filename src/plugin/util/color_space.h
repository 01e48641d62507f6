// The families of colour spaces.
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

/// The name must be exact.
ColorFamily ColorSpaceCode(std::string_view familyName);

/// -1 when the family alone does not tell; 0 for ColorFamily::Other.
int ColorSpaceComponents(ColorFamily family);

/// The name that a colour space is, or that its array begins with; empty when there is none.
std::string_view FamilyNameOf(CosObj colorSpace);
