/*
 * Splits content into operations with MuPDF's lexer. Next() gathers operands by type until a
 * keyword comes, which becomes the operator. Names, numbers and source are those of the latest
 * call only.
 */
#include "host/content/operation_reader.h"

#include "hostapi/pdf_edit.h"

namespace host {
namespace {

constexpr std::size_t kMaxArrayNumbers = 1 << 20;
constexpr std::size_t kMaxSourceSize = 1 << 16;
constexpr int kMaxSourceContainers = 64;

} // namespace

OperationReader::OperationReader(std::string_view bytes) : m_stream(OpenMemory(bytes))
{
    pdf_lexbuf_init(Context(), &m_token, PDF_LEXBUF_SMALL);
}

OperationReader::~OperationReader()
{
    pdf_lexbuf_fin(Context(), &m_token);
}

bool OperationReader::Next()
{
    m_operands.numbers.clear();
    m_operands.name.clear();
    m_operands.text.clear();
    m_operands.hasText = false;
    m_operands.arrayNumbers.clear();
    m_openArrays = m_openDictionaries = 0;

    const std::string_view start = Unread();
    int containers = 0;
    for (;;) {
        const pdf_token token = Call([this](fz_context* ctx) { return pdf_lex(ctx, m_stream.get(), &m_token); });
        if (token == PDF_TOK_EOF)
            return false;
        if (token == PDF_TOK_KEYWORD)
            break;
        // This counts every array and dictionary that is opened, not the depth: 65 side by side
        // blank the source as well.
        containers += token == PDF_TOK_OPEN_ARRAY || token == PDF_TOK_OPEN_DICT;
        TakeOperand(token);
    }
    // Copied, because the lexer writes the next token into the same buffer.
    m_operator = m_token.scratch;
    // What was read is the difference between the unread lengths: with 40 bytes left before and 28
    // after, the source is the first 12.
    m_source = start.substr(0, start.size() - Unread().size());
    if (m_source.size() > kMaxSourceSize || containers > kMaxSourceContainers)
        m_source = {};
    return true;
}

std::string_view OperationReader::Unread() const
{
    return {reinterpret_cast<const char*>(m_stream->rp), reinterpret_cast<const char*>(m_stream->wp)};
}

void OperationReader::Skip(std::size_t count)
{
    m_stream->rp += std::min(count, Unread().size());
}

void OperationReader::TakeOperand(pdf_token token)
{
    if (token == PDF_TOK_OPEN_DICT)
        ++m_openDictionaries;
    // Nothing inside a dictionary is an operand, so the 0 in "<</MCID 0>>" does not end up in the
    // numbers. The opening and closing tokens are swallowed here too.
    if (m_openDictionaries > 0) {
        m_openDictionaries -= token == PDF_TOK_CLOSE_DICT;
        return;
    }
    switch (token) {
    case PDF_TOK_OPEN_ARRAY: ++m_openArrays; break;
    // A closing bracket without an opening one must not bring the count below zero.
    case PDF_TOK_CLOSE_ARRAY: m_openArrays = std::max(m_openArrays - 1, 0); break;
    case PDF_TOK_INT: TakeNumber(static_cast<float>(m_token.i)); break;
    case PDF_TOK_REAL: TakeNumber(m_token.f); break;
    case PDF_TOK_NAME: m_operands.name = m_token.scratch; break;
    case PDF_TOK_STRING:
        m_operands.text.append(m_token.scratch, m_token.len);
        m_operands.hasText = true;
        break;
    default: break;
    }
}

// For "[(AB) -120 (C)] TJ" the text becomes "ABC", and -120 is kept with the offset 2. Numbers
// over either limit are dropped.
void OperationReader::TakeNumber(float value)
{
    if (m_openArrays == 0 && m_operands.numbers.size() < kMaxColorComponents)
        m_operands.numbers.push_back(value);
    else if (m_openArrays > 0 && m_operands.arrayNumbers.size() < kMaxArrayNumbers)
        m_operands.arrayNumbers.push_back({m_operands.text.size(), value});
}

StreamPtr OpenMemory(std::string_view bytes)
{
    return StreamPtr(Call([&](fz_context* ctx) {
        return fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }));
}

} // namespace host
