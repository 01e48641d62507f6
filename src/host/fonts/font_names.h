// What a font's PostScript name tells.
#pragma once

#include <string>

namespace host {

/// Without subset tag and separators, in lower case: the form in which names are compared.
std::string FoldedName(std::string_view name);

struct Face {
    std::string family; ///< Folded. Styles other than bold and italic count as part of it.
    bool bold = false;
    bool italic = false;

    bool operator==(const Face&) const = default;
};

/// "Arial,BoldItalic" and "Arial-BoldItalicMT" are the same face.
Face FaceOf(std::string_view name);

} // namespace host
