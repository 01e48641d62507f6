#pragma once

#include "host/pdf/encryption.h"
#include "host/pdf/source_file.h"

namespace host {

class Document;

struct SyntaxOptions {
    std::optional<ObjectId> encryptAs; ///< Without it, strings are written in the clear.
    RealSpellings reals; ///< Preferred, since they may have more digits than MuPDF has kept.
};

/// The object in PDF syntax, on one line.
std::string Serialize(const Document& document, pdf_obj* object, const SyntaxOptions& options = {});

} // namespace host
