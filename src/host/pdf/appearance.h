#pragma once

#include "host/pdf/mupdf.h"

namespace host {

class Document;

/// Gives a Text or FreeText annotation an appearance made from its entries, so that every reader shows it.
/// A callout's /Rect grows to take in its line, and /RD then tells where the box is. Other subtypes are
/// left as they are.
void AddAppearance(Document& document, pdf_obj* annot);

} // namespace host
