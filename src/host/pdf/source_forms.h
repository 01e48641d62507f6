// What the file's text tells of the way its objects are written, and MuPDF forgets.
#pragma once

#include "host/pdf/objects.h"
#include "host/pdf/source_file.h"

namespace host {

class Handles;

/// MuPDF reads <414243> and (ABC) as the same string, and keeps only the first bytes of a long name. This finds in
/// the file's text which strings of an object are written in hexadecimal, and the whole spelling of its long names,
/// so that plug-ins see them and the object is written so again.
class SourceForms {
public:
    explicit SourceForms(pdf_document* pdf) : m_pdf(pdf), m_source(pdf) {}

    /// Before anything has changed the object; later calls do nothing. Reads the file only for an object that holds
    /// strings, or a name that may have been cut short. A member of an object stream takes along the other members,
    /// which MuPDF has loaded with it, so that the stream is decoded once.
    void Learn(int number, const pdf_xref_entry& entry, Handles& handles);
    bool HasLearned(int number) const { return m_learned.Contains(number); }
    /// Of the trailer that MuPDF has taken, the newest section's. Later calls do nothing.
    void LearnTrailer(Handles& handles);

private:
    void LearnMembers(int objectStream, Handles& handles);
    void LearnObject(int number, const pdf_xref_entry& entry, Handles& handles);

    pdf_document* m_pdf;
    SourceReader m_source;
    NumberSet m_learned;
    bool m_hasLearnedTrailer = false;
};

} // namespace host
