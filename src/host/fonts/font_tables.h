#pragma once

namespace host {

class Tables;

/// Binds the PDSysFont table, and the operations on fonts of PDFEditRead, PDFEditWrite and PDModel.
void BindFonts(Tables& tables);

} // namespace host
