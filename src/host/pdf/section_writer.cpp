/*
 * Writes one section of a PDF file: objects, cross-reference data and trailer. Write, WritePacked
 * and WriteFree note in m_entries where each object is; Finish must come last, as it turns these
 * notes into a table or a stream. Offsets are the ReplacementFile's size at the time, so all that
 * precedes the section must have been written through that same object. An object's text is taken
 * from the source where possible and serialized anew otherwise.
 */
#include "host/pdf/section_writer.h"

#include "host/pdf/document.h"
#include "host/pdf/object_store.h"
#include "host/pdf/replacement_file.h"
#include "host/pdf/streams.h"

namespace host {
namespace {

using std::to_string;

constexpr std::size_t kMembersPerObjectStream = 200;
constexpr std::size_t kCopyStep = std::size_t{64} * 1024;
/// A file's first table should be of one piece, but not at the price of millions of free entries.
constexpr int kLargestFilledGap = 10'000;

std::string Deflate(std::string_view data)
{
    // qCompress puts the uncompressed size in front of the zlib data, where a /FlateDecode reader
    // does not expect it.
    constexpr int kSizePrefix = 4;
    return qCompress(reinterpret_cast<const uchar*>(data.data()), std::ssize(data)).mid(kSizePrefix).toStdString();
}

void AppendBigEndian(std::string& bytes, std::uint64_t value, int width)
{
    // The width is already lowered when the shift is made: 258 in two bytes gives 1, then 2.
    while (width-- > 0)
        bytes += static_cast<char>(value >> (8 * width));
}

bool IsEncryptionDict(pdf_document* pdf, int number)
{
    // This dictionary stays unencrypted, since the key is derived from it. Without a reference in
    // /Encrypt the number is 0, which no written object has.
    return number == pdf_to_num(Context(), pdf_dict_get(Context(), pdf_trailer(Context(), pdf), PDF_NAME(Encrypt)));
}

/// The stream's dictionary itself when its /Length is right, else a corrected copy.
ObjPtr WithTrueLength(Document& document, int number, pdf_obj* dict)
{
    const std::int64_t length = StoredLength(document, number);
    pdf_obj* declared = document.Objects().Resolve(pdf_dict_get(Context(), dict, PDF_NAME(Length)));
    // The same pointer goes back when the length is right: TextOf compares pointers, and a copy
    // would rule out reusing the source text.
    if (pdf_is_int(Context(), declared) && pdf_to_int64(Context(), declared) == length)
        return Keep(dict);
    ObjPtr copy = ShallowCopy(dict);
    Call([&](fz_context* ctx) { pdf_dict_put_int(ctx, copy.get(), PDF_NAME(Length), length); });
    return copy;
}

} // namespace

SectionWriter::SectionWriter(Document& document, const NumberSet& changed, ReplacementFile& file)
    : m_document(document), m_changed(changed), m_file(file), m_source(document.Pdf())
{
}

/// `value` is the entry's object, or a corrected copy of it. `encrypt` is false inside an object stream.
std::string SectionWriter::TextOf(int number, const pdf_xref_entry& entry, pdf_obj* value, SourceText source,
                                  bool encrypt) const
{
    pdf_document* pdf = m_document.Pdf();

    // The text of a file that needed repair is not to be trusted, and that of a reference is cut short.
    const bool untouched = value == entry.obj && !m_changed.Contains(number) && !pdf->repair_attempted;
    // Strings of an 'n' object are encrypted in the source, those of an 'o' object are not. So in
    // an encrypted document, a member of an object stream that is now written on its own cannot
    // keep its text.
    const bool sameEncryption = pdf->crypt == nullptr || encrypt == (entry.type == 'n');
    if (untouched && sameEncryption && !IsReference(value) && !source.text.empty())
        return std::move(source.text);

    m_document.Objects().LearnWrittenForms(number);
    SyntaxOptions options{.reals = std::move(source.reals)};
    if (encrypt && !IsEncryptionDict(pdf, number))
        options.encryptAs = {number, GenerationOf(entry)};
    return Serialize(m_document, value, options);
}

void SectionWriter::BeginObject(int number, int generation)
{
    // The offset must be noted before the header is written, as it has to point at the object
    // number.
    m_entries[number] = {Entry::InFile, m_file.Size(), generation};
    m_file.Write(to_string(number) + ' ' + to_string(generation) + " obj\n");
}

void SectionWriter::Write(int number)
{
    // A dangling number gets neither text nor entry; readers take a reference to it as null.
    const std::optional<pdf_xref_entry> entry = m_document.Objects().Load(number);
    if (!entry)
        return;
    SourceText source = m_source.TextOf(number, *entry);

    // Where the table and the object disagree, references go by the object; but the key was made from the table.
    const bool encrypted = m_document.Pdf()->crypt != nullptr;
    BeginObject(number, source.generation && !encrypted ? *source.generation : GenerationOf(*entry));

    const ObjPtr value = IsStream(*entry) ? WithTrueLength(m_document, number, entry->obj) : Keep(entry->obj);
    m_file.Write(TextOf(number, *entry, value.get(), std::move(source), true));
    if (IsStream(*entry))
        WriteStreamData(number);
    m_file.Write("\nendobj\n");
}

void SectionWriter::WriteStreamData(int number)
{
    m_file.Write("\nstream\n");
    const std::unique_ptr<ReadStream> data = OpenOwnData(m_document, number, StreamMode::Stored);
    std::array<char, kCopyStep> buffer{};
    while (const std::size_t count = data->Read(buffer))
        m_file.Write({buffer.data(), count});
    m_file.Write("\nendstream");
}

void SectionWriter::WritePacked(const std::vector<int>& numbers)
{
    std::map<std::int64_t, std::vector<int>> membersByStream;
    for (const int number : numbers) {
        const std::optional<pdf_xref_entry> entry = m_document.Objects().Load(number);
        // For type 'o', ofs is the number of the containing object stream, so objects that were
        // stored together stay together. An object that is merely a reference may not be in an
        // object stream.
        if (entry && entry->type == 'o' && !IsReference(entry->obj))
            membersByStream[entry->ofs].push_back(number);
        else
            Write(number);
    }
    for (const std::vector<int>& members : std::views::values(membersByStream)) {
        // 450 members make streams of 200, 200 and 50.
        for (std::size_t i = 0; i < members.size(); i += kMembersPerObjectStream)
            WriteObjectStream(std::span(members).subspan(i, std::min(kMembersPerObjectStream, members.size() - i)));
    }
}

void SectionWriter::WriteObjectStream(std::span<const int> members)
{
    const int number = m_document.Objects().ReserveNumber();
    std::string offsets;
    std::string texts;
    for (int index = 0; const int member : members) {
        // WritePacked has already loaded each member, so there is an entry.
        const pdf_xref_entry entry = m_document.Objects().Load(member).value();
        m_entries[member] = {Entry::InObjectStream, number, index++};
        // Offsets count from /First, where the texts begin. If member 12 takes 21 bytes with its
        // line break and 15 follows, the pairs are "12 0" and "15 21", and /First is 11.
        offsets += to_string(member) + ' ' + to_string(texts.size()) + '\n';
        texts += TextOf(member, entry, entry.obj, m_source.TextOf(member, entry), false) + '\n';
    }
    // Compressed first, then encrypted, because readers undo the two in the opposite order.
    // /Length counts the encrypted bytes.
    const std::string data = EncryptStream(m_document, {number, 0}, PDF_NULL, Deflate(offsets + texts));
    WriteOwnStream(number,
                   "<< /Type /ObjStm /N " + to_string(members.size()) + " /First " + to_string(offsets.size())
                       + " /Filter /FlateDecode /Length " + to_string(data.size()) + " >>",
                   data);
    // A classic table cannot point into an object stream, so Finish must then write a
    // cross-reference stream.
    m_hasObjectStreams = true;
}

void SectionWriter::WriteOwnStream(int number, const std::string& dict, std::string_view data)
{
    BeginObject(number, 0);
    m_file.Write(dict + "\nstream\n");
    m_file.Write(data);
    m_file.Write("\nendstream\nendobj\n");
}

void SectionWriter::WriteFree(int number, int generation)
{
    // The limit keeps the generation within the table's five digits and the stream's two bytes.
    // ListFreeNumbers fills in the place.
    m_entries[number] = {Entry::Free, 0, std::min(generation, PDF_MAX_GEN_NUMBER)};
}

SectionEnd SectionWriter::Finish(const std::optional<SectionEnd>& previous)
{
    SectionEnd end{.xrefOffset = m_file.Size(), .isStream = previous ? previous->isStream : m_hasObjectStreams};
    const int streamNumber = end.isStream ? m_document.Objects().ReserveNumber() : 0;
    // The stream lists itself, so its entry must exist before the rows are built. Nothing is
    // written in between, so the offset still holds when BeginObject sets it again.
    if (end.isStream)
        m_entries[streamNumber] = {Entry::InFile, end.xrefOffset, 0};
    ListFreeNumbers(!previous);

    // The map is sorted, so its last key is the highest number. An update never lowers the size:
    // after 50, writing only object 7 leaves 50, and writing object 50 makes it 51.
    end.size = std::max<std::int64_t>(m_entries.rbegin()->first + 1, previous ? previous->size : 0);
    std::string entries = "/Size " + to_string(end.size);
    if (previous)
        entries += " /Prev " + to_string(previous->xrefOffset);
    if (end.isStream)
        WriteXrefStream(streamNumber, entries);
    else
        WriteXrefTable(entries);
    m_file.Write("startxref\n" + to_string(end.xrefOffset) + "\n%%EOF\n");
    return end;
}

void SectionWriter::ListFreeNumbers(bool fillGaps)
{
    // Number 0 heads the list of free entries and also makes the first run start at 0.
    WriteFree(0, PDF_MAX_GEN_NUMBER);
    if (fillGaps) {
        int gapStart = 0;
        // The runs are a copy, so entries can be added meanwhile. With 0, 1 and 4 present, 2 and 3
        // become free; a gap above the limit stays a break between subsections.
        for (const auto& [first, count] : Subsections()) {
            if (first - gapStart <= kLargestFilledGap) {
                for (int number = gapStart; number < first; ++number)
                    WriteFree(number, 0);
            }
            gapStart = first + count;
        }
    }
    int nextFree = 0;
    // Going backwards, each free entry gets the next higher free number, and the last gets 0: with
    // 0, 3 and 7 free, 7 points to 0, 3 to 7 and 0 to 3.
    for (auto& [number, entry] : std::views::reverse(m_entries)) {
        if (entry.type == Entry::Free)
            entry.place = std::exchange(nextFree, number);
    }
}

/// The first number and the count of each run.
std::vector<std::pair<int, int>> SectionWriter::Subsections() const
{
    std::vector<std::pair<int, int>> runs;
    for (const int number : std::views::keys(m_entries)) {
        // The numbers 0, 1, 2, 7, 8 give the runs (0, 3) and (7, 2).
        if (runs.empty() || runs.back().first + runs.back().second != number)
            runs.emplace_back(number, 0);
        ++runs.back().second;
    }
    return runs;
}

std::string SectionWriter::TrailerWith(const std::string& entries) const
{
    m_document.Objects().LearnTrailerForms();
    // The two characters replaced are the dictionary's opening brackets, so the new entries come
    // first.
    return Serialize(m_document, m_document.Objects().Trailer().get()).replace(0, 2, "<< " + entries);
}

void SectionWriter::WriteXrefTable(const std::string& trailerEntries)
{
    m_file.Write("xref\n");
    for (const auto& [first, count] : Subsections()) {
        m_file.Write(to_string(first) + ' ' + to_string(count) + '\n');
        for (int number = first; number < first + count; ++number) {
            const Entry& entry = m_entries[number];
            std::array<char, 48> line{};
            // Each line must be exactly 20 bytes, the space before the line break included, as
            // readers compute where an entry is. Members of object streams must not get here: they
            // would be listed as 'n'.
            std::snprintf(line.data(), line.size(), "%010lld %05d %c \n", static_cast<long long>(entry.place),
                          entry.generationOrIndex, entry.type == Entry::Free ? 'f' : 'n');
            m_file.Write(line.data());
        }
    }
    m_file.Write("trailer\n" + TrailerWith(trailerEntries) + '\n');
}

void SectionWriter::WriteXrefStream(int number, const std::string& trailerEntries)
{
    // No offset exceeds the file's size so far, so four bytes do until it passes 2^31 - 1.
    const int placeWidth = std::in_range<std::int32_t>(m_file.Size()) ? 4 : 8;
    std::string rows;
    for (const Entry& entry : std::views::values(m_entries)) {
        // The enum's value is written as it is, so it must match the standard's: 0 for free, 1 for
        // in the file, 2 for in an object stream.
        AppendBigEndian(rows, entry.type, 1);
        AppendBigEndian(rows, entry.place, placeWidth);
        AppendBigEndian(rows, entry.generationOrIndex, 2);
    }
    std::string index;
    // Rows carry no numbers; readers assign them from these runs, which follow the same order.
    for (const auto& [first, count] : Subsections())
        index += to_string(first) + ' ' + to_string(count) + ' ';

    const std::string data = Deflate(rows);
    // Unlike an object stream, this one is not encrypted: readers need it before they have the
    // key.
    WriteOwnStream(number,
                   TrailerWith("/Type /XRef " + trailerEntries + " /W [ 1 " + to_string(placeWidth) + " 2 ] /Index [ "
                               + index + "] /Filter /FlateDecode /Length " + to_string(data.size())),
                   data);
}

} // namespace host
