// Which strings a file writes in hexadecimal.
#pragma once

#include "host/pdf/objects.h"
#include "host/pdf/source_file.h"

namespace host {

class Handles;

/// MuPDF reads <414243> and (ABC) as the same string. This finds in the file's text which strings of an object are
/// written in hexadecimal, and gives them that form, so that plug-ins see it and the object is written so again.
class StringForms {
public:
    explicit StringForms(pdf_document* pdf) : m_pdf(pdf), m_source(pdf) {}

    /// Before anything has changed the object; later calls do nothing. Reads the file only for an object that holds
    /// strings. A member of an object stream takes along the other members, which MuPDF has loaded with it, so
    /// that the stream is decoded once.
    void Learn(int number, const pdf_xref_entry& entry, Handles& handles);
    bool HasLearned(int number) const { return m_learned.Contains(number); }

private:
    void LearnMembers(int objectStream, Handles& handles);
    void LearnObject(int number, const pdf_xref_entry& entry, Handles& handles);

    pdf_document* m_pdf;
    SourceReader m_source;
    NumberSet m_learned;
};

} // namespace host
