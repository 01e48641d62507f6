#pragma once

#include "hostapi/geometry.h"

namespace host {

class Tables;

constexpr double FixedToFloat(Fixed value)
{
    return static_cast<double>(value) / kFixedOne;
}

/// Rounds to the nearest value and saturates; a NaN gives 0.
Fixed FloatToFixed(double value);

void BindFixedArithmetic(Tables& tables);

} // namespace host
