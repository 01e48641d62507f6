#include "host/pdf/source_file.h"

#include "host/pdf/name_spellings.h"
#include "host/pdf/numbers.h"
#include "host/pdf/object_store.h"

namespace host {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kWhiteSpace = " \t\r\n\f\0"sv;
constexpr std::size_t kLookAhead = 64;
constexpr std::size_t kScanStep = std::size_t{16} * 1024;

void Seek(fz_stream* stream, std::int64_t offset)
{
    Call([&](fz_context* ctx) { fz_seek(ctx, stream, offset, SEEK_SET); }, ErrorCode::FileError);
}

std::string Read(fz_stream* stream, std::int64_t offset, std::size_t size)
{
    Seek(stream, offset);
    std::string bytes(size, '\0');
    auto* target = reinterpret_cast<unsigned char*>(bytes.data());
    bytes.resize(Call([&](fz_context* ctx) { return fz_read(ctx, stream, target, size); }, ErrorCode::FileError));
    return bytes;
}

std::size_t FindStreamEnd(std::string_view bytes)
{
    return std::min(bytes.find("endstream"), bytes.find("endobj"));
}

bool StreamEndsAt(pdf_document* pdf, std::int64_t offset)
{
    const std::string next = ReadSource(pdf, offset, kLookAhead);
    const std::size_t end = FindStreamEnd(next);
    return end != std::string::npos && end == next.find_first_not_of(kWhiteSpace);
}

std::int64_t ScanForStreamEnd(pdf_document* pdf, std::int64_t start)
{
    for (std::int64_t offset = start;; offset += kScanStep) {
        const std::string bytes = ReadSource(pdf, offset, kScanStep + kLookAhead);
        if (const std::size_t end = FindStreamEnd(bytes); end != std::string::npos) {
            // The line end before the keyword is not data.
            std::string_view data(bytes.data(), end);
            for (const char lineEnd : {'\n', '\r'})
                data.remove_suffix(data.ends_with(lineEnd) ? 1 : 0);
            return offset + std::ssize(data);
        }
        if (bytes.size() <= kScanStep)
            return offset + std::ssize(bytes);
    }
}

/// Where the first `keyword` from `start` on ends.
std::optional<std::int64_t> FindEndOf(pdf_document* pdf, std::int64_t start, std::string_view keyword)
{
    for (std::int64_t offset = start;; offset += kScanStep) {
        const std::string bytes = ReadSource(pdf, offset, kScanStep + keyword.size());
        if (const std::size_t found = bytes.find(keyword); found != std::string::npos)
            return offset + std::ssize(keyword) + static_cast<std::int64_t>(found);
        if (bytes.size() <= kScanStep)
            return std::nullopt;
    }
}

pdf_token Lex(pdf_document* pdf, fz_stream* stream)
{
    return Call([&](fz_context* ctx) { return pdf_lex(ctx, stream, &pdf->lexbuf.base); });
}

/// Where the lexer stands in the value that it reads, by the keys and indexes of the containers around it, as
/// MuPDF's parser counts them.
class Position {
public:
    /// Takes in the next token, and answers whether it begins a value. A key, the end of a container and the rest
    /// of a reference begin none.
    bool Take(pdf_token token, const pdf_lexbuf& lexed)
    {
        if (m_frames.empty())
            return Begin(token);
        Frame& frame = m_frames.back();
        if (token == PDF_TOK_CLOSE_ARRAY || token == PDF_TOK_CLOSE_DICT) {
            m_frames.pop_back();
            if (!m_path.empty())
                m_path.pop_back();
            return false;
        }
        if (frame.isDict) {
            // After a key, whatever comes is its value; the numbers of a reference then stand where keys would.
            if (frame.expectsKey) {
                if (token == PDF_TOK_NAME)
                    frame.key = lexed.scratch;
                frame.expectsKey = token != PDF_TOK_NAME;
                return false;
            }
            frame.expectsKey = true;
        } else if (token == PDF_TOK_R) {
            // Its two numbers were counted as elements, and make one.
            --frame.index;
            return false;
        } else {
            ++frame.index;
        }
        return Begin(token);
    }

    /// Of the value that the last token began.
    ValuePath Path() const
    {
        ValuePath path = m_path;
        if (!m_frames.empty())
            path.push_back(Step(m_frames.back()));
        return path;
    }

private:
    struct Frame {
        bool isDict = false;
        bool expectsKey = true;
        std::string key;
        int index = 0; ///< Counts the value being read.
    };

    static std::variant<std::string, int> Step(const Frame& frame)
    {
        if (frame.isDict)
            return frame.key;
        return frame.index - 1;
    }

    bool Begin(pdf_token token)
    {
        if (token == PDF_TOK_OPEN_ARRAY || token == PDF_TOK_OPEN_DICT) {
            if (!m_frames.empty())
                m_path.push_back(Step(m_frames.back()));
            m_frames.push_back({.isDict = token == PDF_TOK_OPEN_DICT});
        }
        return true;
    }

    std::vector<Frame> m_frames;
    ValuePath m_path; ///< Of the containers open, but the outermost.
};

/// Right after the lexer has read a string: it stops behind the closing bracket, which tells the two forms apart.
bool EndsHex(const fz_stream* stream)
{
    return stream->rp[-1] == '>';
}

int HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    const char lower = static_cast<char>(digit | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

/// A name as written after its slash, with each #xx read as the byte it stands for.
std::string DecodeName(std::string_view written)
{
    std::string name;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const int high = i + 2 < written.size() && written[i] == '#' ? HexDigitValue(written[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(written[i + 2]) : -1;
        if (low >= 0) {
            name += static_cast<char>(high << 4 | low);
            i += 2;
        } else {
            name += written[i];
        }
    }
    return name;
}

/// Right after the lexer has read a name that it may have cut short: it has read the rest too, from `tokenStart`
/// on. Nothing when the name is no longer than what the lexer kept.
std::optional<std::string> WholeNameBefore(fz_stream* stream, std::int64_t tokenStart, std::string_view kept)
{
    const std::int64_t end = fz_tell(Context(), stream);
    const std::string text = Read(stream, tokenStart, end - tokenStart);
    // A name holds no slash of its own, and stops at a delimiter.
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    std::string whole = DecodeName(std::string_view(text).substr(slash + 1));
    if (whole.size() <= kept.size() || !whole.starts_with(kept))
        return std::nullopt;
    return whole;
}

/// Reads one direct object from where the stream stands.
SourceText ReadValue(pdf_document* pdf, fz_stream* stream)
{
    const pdf_lexbuf& lexed = pdf->lexbuf.base;
    const std::int64_t start = fz_tell(Context(), stream);
    SourceText source;
    Position position;
    bool wellFormed = true;
    int depth = 0;
    do {
        const std::int64_t tokenStart = fz_tell(Context(), stream);
        const pdf_token token = Lex(pdf, stream);
        const bool isValue = position.Take(token, lexed);
        switch (token) {
        case PDF_TOK_OPEN_ARRAY:
        case PDF_TOK_OPEN_DICT: ++depth; break;
        case PDF_TOK_CLOSE_ARRAY:
        case PDF_TOK_CLOSE_DICT: --depth; break;
        case PDF_TOK_REAL:
            if (ParseReal(lexed.scratch))
                source.reals.emplace(lexed.f, lexed.scratch);
            break;
        case PDF_TOK_STRING:
            if (isValue && EndsHex(stream))
                source.hexStrings.push_back(position.Path());
            break;
        case PDF_TOK_NAME:
            if (lexed.len == kLongestHeldName) {
                if (std::optional<std::string> whole = WholeNameBefore(stream, tokenStart, {lexed.scratch, lexed.len}))
                    source.longNames.push_back(std::move(*whole));
            }
            break;
        case PDF_TOK_INT:
        case PDF_TOK_R:
        case PDF_TOK_TRUE:
        case PDF_TOK_FALSE:
        case PDF_TOK_NULL: break;
        case PDF_TOK_KEYWORD: wellFormed = false; break;
        default: return source;
        }
    } while (depth > 0);

    if (wellFormed && depth == 0) {
        source.text = Read(stream, start, fz_tell(Context(), stream) - start);
        source.text.erase(0, source.text.find_first_not_of(kWhiteSpace));
    }
    return source;
}

SourceText ReadIndirectObject(pdf_document* pdf, std::int64_t offset)
{
    Seek(pdf->file, offset);
    // The object's number, then its generation: each call reads the next token.
    // NOLINTNEXTLINE(misc-redundant-expression)
    if (Lex(pdf, pdf->file) != PDF_TOK_INT || Lex(pdf, pdf->file) != PDF_TOK_INT)
        return {};
    const auto generation = static_cast<int>(std::clamp<std::int64_t>(pdf->lexbuf.base.i, 0, PDF_MAX_GEN_NUMBER));
    if (Lex(pdf, pdf->file) != PDF_TOK_OBJ)
        return {};
    SourceText source = ReadValue(pdf, pdf->file);
    source.generation = generation;
    return source;
}

} // namespace

std::string ReadSource(pdf_document* pdf, std::int64_t offset, std::size_t size)
{
    return Read(pdf->file, offset, size);
}

std::int64_t MeasureStream(pdf_document* pdf, std::int64_t offset, std::int64_t declaredLength)
{
    Call([&](fz_context* ctx) { fz_seek(ctx, pdf->file, 0, SEEK_END); }, ErrorCode::FileError);
    const std::int64_t room = fz_tell(Context(), pdf->file) - offset;
    if (declaredLength >= 0 && declaredLength <= room && StreamEndsAt(pdf, offset + declaredLength))
        return declaredLength;
    return ScanForStreamEnd(pdf, offset) - offset;
}

SourceText SourceReader::TextOf(int number, const pdf_xref_entry& entry)
{
    try {
        if (entry.type == 'o')
            return TextOfMember(number, static_cast<int>(entry.ofs));
        return IsNew(entry) ? SourceText() : ReadIndirectObject(m_pdf, entry.ofs);
    } catch (const Error&) {
        // The object can still be written from what MuPDF has made of it.
        return {};
    }
}

SourceText SourceReader::TextOfTrailer()
{
    try {
        const std::int64_t section = m_pdf->startxref;
        const std::string head = ReadSource(m_pdf, section, kLookAhead);
        const std::size_t first = head.find_first_not_of(kWhiteSpace);
        if (first == std::string::npos || head.compare(first, 4, "xref") != 0)
            return ReadIndirectObject(m_pdf, section);
        const std::optional<std::int64_t> trailer = FindEndOf(m_pdf, section, "trailer");
        if (!trailer)
            return {};
        Seek(m_pdf->file, *trailer);
        return ReadValue(m_pdf, m_pdf->file);
    } catch (const Error&) {
        return {};
    }
}

std::vector<int> SourceReader::MembersOf(int objectStream)
{
    try {
        if (objectStream != m_objectStream)
            LoadObjectStream(objectStream);
    } catch (const Error&) {
        return {};
    }
    std::vector<int> members;
    for (const std::int64_t member : std::views::keys(m_memberOffsets)) {
        if (std::in_range<int>(member))
            members.push_back(static_cast<int>(member));
    }
    return members;
}

SourceText SourceReader::TextOfMember(int number, int objectStream)
{
    if (objectStream != m_objectStream)
        LoadObjectStream(objectStream);
    const auto offset = m_memberOffsets.find(number);
    if (offset == m_memberOffsets.end())
        return {};
    Seek(m_members.get(), offset->second);
    return ReadValue(m_pdf, m_members.get());
}

void SourceReader::LoadObjectStream(int number)
{
    m_objectStream = number;
    m_memberOffsets.clear();
    const ObjPtr dict = Make([&](fz_context* ctx) { return pdf_load_object(ctx, m_pdf, number); });
    const BufferPtr data(Call([&](fz_context* ctx) { return pdf_load_stream_number(ctx, m_pdf, number); }));
    m_members.reset(Call([&](fz_context* ctx) { return fz_open_buffer(ctx, data.get()); }));

    const std::int64_t first = pdf_dict_get_int(Context(), dict.get(), PDF_NAME(First));
    const int count = pdf_dict_get_int(Context(), dict.get(), PDF_NAME(N));
    const pdf_lexbuf& lexed = m_pdf->lexbuf.base;
    for (int i = 0; i < count && Lex(m_pdf, m_members.get()) == PDF_TOK_INT; ++i) {
        const std::int64_t member = lexed.i;
        if (Lex(m_pdf, m_members.get()) == PDF_TOK_INT)
            m_memberOffsets.emplace(member, first + static_cast<int>(lexed.i));
    }
}

} // namespace host
