#pragma once

#include "host/fonts/system_fonts.h"
#include "host/pdf/mupdf.h"

namespace host {

class Document;

/// Does what PDFEditWrite::CreateEmbeddedFont promises, and answers the reference to the new font.
ObjPtr EmbedFont(Document& document, const SystemFont& systemFont, pdf_obj* replacedFont);

} // namespace host
