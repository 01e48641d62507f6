#pragma once

#include "host/pdf/mupdf.h"
#include "hostapi/cos.h"

namespace host {

class Document;

/// Behaves as Cos::Copy: given a reference, it answers the reference to a new indirect object.
ObjPtr CopyObject(Document& source, pdf_obj* object, Document& target, CopyDepth depth);

} // namespace host
