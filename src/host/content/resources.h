#pragma once

#include "host/pdf/mupdf.h"
#include "hostapi/cos.h"

namespace host {

class Document;

/// The resource dictionary of a content that is being parsed.
class Resources {
public:
    Resources(Document& document, pdf_obj* dictionary) : m_document(document), m_dictionary(dictionary) {}

    Document& GetDocument() const { return m_document; }
    pdf_obj* Dictionary() const { return m_dictionary; }

    /// Null when it is missing, or refers to nothing.
    pdf_obj* Find(const char* category, const std::string& name) const;
    /// The direct null object for one that is missing.
    CosObj HandleOf(pdf_obj* resource) const;

private:
    Document& m_document;
    pdf_obj* m_dictionary;
};

} // namespace host
