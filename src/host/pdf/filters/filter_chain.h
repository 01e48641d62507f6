#pragma once

#include "host/pdf/mupdf.h"

#include <string>

namespace host {

/// Encodes the data so that the /Filter and /DecodeParms of a stream's dictionary decode it. The encode
/// parameters are null, a dictionary, or an array parallel to /Filter. Throws ErrorCode::CannotEncode with
/// the name of the filter or parameter that stands in the way.
std::string EncodeStreamData(std::string data, pdf_obj* streamDict, pdf_obj* encodeParams);

} // namespace host
