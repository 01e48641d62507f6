// Walks of the page tree. They load no more of it than they need, and end on a cycle.
#pragma once

#include "host/pdf/mupdf.h"

namespace host {

class Document;

/// The catalog's /Pages.
pdf_obj* PageTreeRoot(Document& document);

/// Hands the pages to the visitor in order, until it answers false. /Count is not relied on.
void ForEachPage(Document& document, const std::function<bool(pdf_obj* page)>& visit);

/// The page that ForEachPage meets at the index; null when it meets none there.
pdf_obj* PageAt(Document& document, int index);

/// The page itself, then its /Parent and so on up. Throws when they run in a circle.
std::vector<pdf_obj*> Lineage(pdf_obj* page);

/// The entry of the first in the lineage that has it.
pdf_obj* InheritedEntry(pdf_obj* page, pdf_obj* key);

} // namespace host
