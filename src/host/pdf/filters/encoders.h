// The encoders that MuPDF lacks, or has without their parameters. Each throws for what it cannot honour.
#pragma once

#include "host/pdf/filters/parameters.h"

#include <string>

namespace host {

/// The data as /Predictor wants it before LZW or Flate.
std::string ApplyPredictor(std::string_view data, const FilterParameters& params);

std::string EncodeLzw(std::string_view data, const FilterParameters& params);
std::string EncodeCcitt(std::string_view data, const FilterParameters& params);
std::string EncodeJpeg(std::string_view data, const FilterParameters& params);

} // namespace host
