// The bytes of the file that a document was opened from. It stays readable when a save has replaced it.
#pragma once

#include "host/pdf/mupdf.h"

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace host {

/// Short at the end of the file.
std::string ReadSource(pdf_document* pdf, std::int64_t offset, std::size_t size);

/// The length of the stream data that starts at the offset: the declared one when the stream does end there.
std::int64_t MeasureStream(pdf_document* pdf, std::int64_t offset, std::int64_t declaredLength);

/// How the file spells its real numbers, by the value that MuPDF reads from them.
using RealSpellings = std::unordered_map<float, std::string>;

/// The keys and indexes that lead from an object to one of the values inside it; empty for the object itself.
using ValuePath = std::vector<std::variant<std::string, int>>;

/// An object as its file spells it; of a stream, the dictionary.
struct SourceText {
    std::string text; ///< Empty unless it is well formed.
    RealSpellings reals;
    std::vector<ValuePath> hexStrings; ///< The strings written as <...>.
    std::vector<std::string> longNames; ///< Whole, where MuPDF keeps only the first bytes.
    std::optional<int> generation; ///< From the object's own header.
};

/// Finds the text of objects. It is quickest to ask for the members of one object stream together.
class SourceReader {
public:
    explicit SourceReader(pdf_document* pdf) : m_pdf(pdf) {}

    /// Empty for a new object, and for one that cannot be found.
    SourceText TextOf(int number, const pdf_xref_entry& entry);
    /// The trailer dictionary of the file's newest section, or the dictionary of its cross-reference stream; empty
    /// when it cannot be found.
    SourceText TextOfTrailer();
    /// The numbers that the object stream holds; none when it cannot be read.
    std::vector<int> MembersOf(int objectStream);

private:
    SourceText TextOfMember(int number, int objectStream);
    void LoadObjectStream(int number);

    pdf_document* m_pdf;
    int m_objectStream = 0;
    StreamPtr m_members;
    std::unordered_map<std::int64_t, std::int64_t> m_memberOffsets;
};

} // namespace host
