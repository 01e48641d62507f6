#include "host/pdf/syntax.h"

#include "host/pdf/handles.h"
#include "host/pdf/numbers.h"
#include "host/pdf/objects.h"

namespace host {
namespace {

bool IsPrintable(char byte)
{
    return byte >= ' ' && byte <= '~';
}

/// Always of three digits, so that a digit after it is not taken in.
std::string OctalEscape(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return {'\\', static_cast<char>('0' + (value >> 6)), static_cast<char>('0' + (value >> 3 & 7)),
            static_cast<char>('0' + (value & 7))};
}

std::string HexDigits(std::string_view bytes)
{
    return QByteArray::fromRawData(bytes.data(), std::ssize(bytes)).toHex().toUpper().toStdString();
}

/// The /Contents of such a dictionary is never encrypted. The test is the one by which MuPDF has read it.
bool IsSignature(pdf_obj* dict)
{
    const auto has = [&](pdf_obj* key) { return pdf_dict_get(Context(), dict, key) != PDF_NULL; };
    return pdf_dict_get(Context(), dict, PDF_NAME(Type)) == PDF_NAME(Sig) && has(PDF_NAME(ByteRange))
           && has(PDF_NAME(Filter));
}

class Serializer {
public:
    Serializer(const Document& document, const SyntaxOptions& options) : m_document(document), m_options(options) {}

    std::string Run(pdf_obj* object)
    {
        Write(object, 0);
        return std::move(m_text);
    }

private:
    void Write(pdf_obj* object, int depth)
    {
        fz_context* ctx = Context();
        CheckNesting(depth);
        if (IsReference(object))
            m_text += std::to_string(pdf_to_num(ctx, object)) + ' ' + std::to_string(pdf_to_gen(ctx, object)) + " R";
        else if (pdf_is_dict(ctx, object))
            WriteDict(object, depth);
        else if (pdf_is_array(ctx, object))
            WriteArray(object, depth);
        else if (pdf_is_name(ctx, object))
            WriteName(object);
        else if (pdf_is_string(ctx, object))
            WriteString(object, m_options.encryptAs);
        else if (pdf_is_int(ctx, object))
            m_text += std::to_string(pdf_to_int64(ctx, object));
        else if (pdf_is_real(ctx, object))
            m_text += RealText(object);
        else if (pdf_is_bool(ctx, object))
            m_text += object == PDF_TRUE ? "true" : "false";
        else
            m_text += "null";
    }

    void WriteDict(pdf_obj* dict, int depth)
    {
        fz_context* ctx = Context();
        m_text += "<< ";
        for (int i = 0; i < pdf_dict_len(ctx, dict); ++i) {
            pdf_obj* key = pdf_dict_get_key(ctx, dict, i);
            pdf_obj* value = pdf_dict_get_val(ctx, dict, i);
            WriteName(key);
            m_text += ' ';
            if (key == PDF_NAME(Contents) && !IsReference(value) && pdf_is_string(ctx, value) && IsSignature(dict))
                WriteString(value, std::nullopt);
            else
                Write(value, depth + 1);
            m_text += ' ';
        }
        m_text += ">>";
    }

    void WriteArray(pdf_obj* array, int depth)
    {
        m_text += "[ ";
        ForEachValue(array, [&](pdf_obj* element) {
            Write(element, depth + 1);
            m_text += ' ';
        });
        m_text += ']';
    }

    void WriteName(pdf_obj* name)
    {
        constexpr std::string_view kEscaped = " #%()/<>[]{}";
        m_text += '/';
        for (const char& byte : m_document.GetHandles().Names().Whole(pdf_to_name(Context(), name))) {
            if (IsPrintable(byte) && kEscaped.find(byte) == std::string_view::npos)
                m_text += byte;
            else
                m_text += '#' + HexDigits({&byte, 1});
        }
    }

    void WriteString(pdf_obj* string, std::optional<ObjectId> encryptAs)
    {
        const std::string bytes =
            encryptAs ? EncryptString(m_document.Pdf(), *encryptAs, BytesOf(string)) : std::string(BytesOf(string));
        if (m_document.GetHandles().FormOf(string).hex)
            m_text += '<' + HexDigits(bytes) + '>';
        else
            WriteLiteral(bytes);
    }

    /// A reader takes a line end inside the brackets, of any kind, for a line feed: so those are escaped, and the
    /// other bytes outside printable ASCII with them.
    void WriteLiteral(std::string_view bytes)
    {
        constexpr std::string_view kEscapedAsThemselves = "()\\";
        constexpr std::array<std::pair<char, char>, 5> kNamedEscapes = {
            {{'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}, {'\b', 'b'}, {'\f', 'f'}}};
        m_text += '(';
        for (const char byte : bytes) {
            const auto named = std::ranges::find(kNamedEscapes, byte, &std::pair<char, char>::first);
            if (kEscapedAsThemselves.find(byte) != std::string_view::npos)
                m_text += {'\\', byte};
            else if (named != kNamedEscapes.end())
                m_text += {'\\', named->second};
            else if (!IsPrintable(byte))
                m_text += OctalEscape(byte);
            else
                m_text += byte;
        }
        m_text += ')';
    }

    std::string RealText(pdf_obj* real) const
    {
        if (const std::optional<Fixed> exact = m_document.GetHandles().FormOf(real).exactValue)
            return DecimalText(*exact);
        const float value = pdf_to_real(Context(), real);
        const auto spelling = m_options.reals.find(value);
        return spelling != m_options.reals.end() ? spelling->second : DecimalText(value);
    }

    const Document& m_document;
    const SyntaxOptions& m_options;
    std::string m_text;
};

} // namespace

std::string Serialize(const Document& document, pdf_obj* object, const SyntaxOptions& options)
{
    return Serializer(document, options).Run(object);
}

} // namespace host
