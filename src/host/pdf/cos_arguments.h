// Checking what plug-ins pass to the Cos table.
#pragma once

#include "host/pdf/handles.h"

namespace host {

CosType TypeOf(CosObj object);

/// Throws ErrorCode::WrongType. `what` is worded like "a number".
[[noreturn]] void ThrowExpected(const char* what);

/// A string or a container, resolved and borrowed, with its document.
struct Located {
    Document& document;
    pdf_obj* object;
};

Located ExpectString(CosObj object);
/// A stream stands for its dictionary.
Located ExpectDict(CosObj object);
Located ExpectArray(CosObj object);

/// Throws for an atom that no PDF name can spell.
const char* NameText(Atom name);

} // namespace host
