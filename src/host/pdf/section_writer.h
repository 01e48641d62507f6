#pragma once

#include "host/pdf/objects.h"
#include "host/pdf/syntax.h"

#include <map>

namespace host {

class ReplacementFile;

/// What the next section of a file must know about the last one.
struct SectionEnd {
    std::int64_t xrefOffset = 0;
    std::int64_t size = 0; ///< The trailer's /Size.
    bool isStream = false;
};

/// Writes one section of a PDF file: objects, their cross-reference table and the trailer.
///
/// MuPDF's writer rounds the numbers of every object, alters the open document as it collects garbage, and
/// cannot append twice. This one leaves the document alone, and copies an untouched object byte for byte;
/// that holds in an encrypted file too, since its number and the key stay the same.
class SectionWriter {
public:
    /// `changed` are the objects that no longer are as the source file has them.
    SectionWriter(Document& document, const NumberSet& changed, ReplacementFile& file);

    /// Each passes over a number without an object. WritePacked puts those that came from object streams
    /// into such streams again.
    void Write(int number);
    void WritePacked(const std::vector<int>& numbers);
    void WriteFree(int number, int generation);

    /// Without a previous section, this one is the whole file.
    SectionEnd Finish(const std::optional<SectionEnd>& previous);

private:
    /// As in a cross-reference stream.
    struct Entry {
        enum Type { Free, InFile, InObjectStream } type = Free;
        std::int64_t place = 0; ///< The next free number, the offset, or the number of the object stream.
        int generationOrIndex = 0;
    };

    std::string TextOf(int number, const pdf_xref_entry& entry, pdf_obj* value, SourceText source, bool encrypt) const;
    void WriteStreamData(int number);
    void WriteObjectStream(std::span<const int> members);
    void BeginObject(int number, int generation);
    void WriteOwnStream(int number, const std::string& dict, std::string_view data);

    void ListFreeNumbers(bool fillGaps);
    std::vector<std::pair<int, int>> Subsections() const;
    std::string TrailerWith(const std::string& entries) const;
    void WriteXrefTable(const std::string& trailerEntries);
    void WriteXrefStream(int number, const std::string& trailerEntries);

    Document& m_document;
    const NumberSet& m_changed;
    ReplacementFile& m_file;
    SourceReader m_source;
    std::map<int, Entry> m_entries;
    bool m_hasObjectStreams = false;
};

} // namespace host
