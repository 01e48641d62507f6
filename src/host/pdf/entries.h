// Short ways to read MuPDF's objects. An object of the wrong type counts as absent.
#pragma once

#include "host/core/atoms.h"
#include "host/pdf/mupdf.h"

namespace host {

/// Borrowed; null when absent.
inline pdf_obj* Entry(pdf_obj* dict, const char* key)
{
    return pdf_dict_gets(Context(), dict, key);
}

/// Empty for anything but a name.
inline std::string_view NameOf(pdf_obj* name)
{
    return pdf_to_name(Context(), name);
}

/// None for anything but a name.
inline Atom AtomOf(pdf_obj* name)
{
    return pdf_is_name(Context(), name) ? AtomFromString(NameOf(name)) : Atom::None;
}

} // namespace host
