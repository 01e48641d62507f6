#pragma once

namespace host {

class Tables;

/// Binds PagePDEContent, and PDFEditRead and PDFEditWrite except for what BindFonts does.
void BindContent(Tables& tables);

} // namespace host
