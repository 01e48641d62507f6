// Real numbers, between MuPDF's single precision, 16.16 and decimal text.
#pragma once

#include "hostapi/geometry.h"

#include <optional>
#include <string>

namespace host {

/// The shortest decimal that reads back the same. It has a point, and no exponent.
std::string DecimalText(float value);
std::string DecimalText(Fixed value);

/// The number that a file most likely spelled: 1234.56, where the float is 1234.56006.
double IntendedValue(float value);

/// Whether a real reads as a 16.16 number without saturating.
bool FitsFixed(float value);

/// Nothing unless the whole text is a plain decimal number. Saturates.
std::optional<float> ParseReal(std::string_view text);

} // namespace host
