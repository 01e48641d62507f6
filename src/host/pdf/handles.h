// Between MuPDF's objects and the handles that plug-ins hold.
#pragma once

#include "host/pdf/document.h"
#include "host/pdf/mupdf.h"

#include <unordered_map>
#include <vector>

namespace host {

/// The handle of an object of this document. For an indirect object pass the reference, as pdf_dict_get
/// and pdf_array_get answer it, and not what it resolves to.
CosObj ToHandle(Document& document, pdf_obj* object);

/// The object as a container would hold it: a reference when it is indirect. Throws for a stale handle.
/// Document::Of tells its document.
ObjPtr FromHandle(CosObj handle);

} // namespace host
