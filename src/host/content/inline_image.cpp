/*
 * Reads an image that is written into the content itself and finds where its data ends. Read
 * parses the dictionary, writes abbreviated names out in full, and works out the data's length
 * from the image's size or by running its filters. That length counts only if the keyword EI
 * follows closely; otherwise the data is searched for a likely EI. Either way the reader is moved
 * on, also when the dictionary is broken and no image is returned.
 */
#include "host/content/inline_image.h"

#include "host/content/object_facts.h"
#include "host/content/operation_reader.h"
#include "host/content/resources.h"
#include "host/pdf/document.h"
#include "host/pdf/streams.h"

#include <QScopeGuard>

#include <cmath>
#include <map>

namespace host {
namespace {

using namespace std::string_view_literals;
using Abbreviations = std::map<std::string_view, const char*>;

// Names that are not listed here pass through SpelledOut unchanged, so full and short forms may be
// mixed.
const Abbreviations kKeys{{"BPC", "BitsPerComponent"},
                          {"CS", "ColorSpace"},
                          {"D", "Decode"},
                          {"DP", "DecodeParms"},
                          {"F", "Filter"},
                          {"H", "Height"},
                          {"I", "Interpolate"},
                          {"IM", "ImageMask"},
                          {"L", "Length"},
                          {"W", "Width"}};
const Abbreviations kColorSpaces{{"CMYK", "DeviceCMYK"}, {"G", "DeviceGray"}, {"I", "Indexed"}, {"RGB", "DeviceRGB"}};
const Abbreviations kFilters{{"A85", "ASCII85Decode"}, {"AHx", "ASCIIHexDecode"}, {"CCF", "CCITTFaxDecode"},
                             {"DCT", "DCTDecode"},     {"Fl", "FlateDecode"},     {"LZW", "LZWDecode"},
                             {"RL", "RunLengthDecode"}};

// The suffix sv keeps the zero byte, which would end an ordinary C string.
constexpr std::string_view kBlanks = " \t\r\n\f\0"sv;
constexpr std::string_view kEndKeyword = "EI";

const char* SpelledOut(pdf_obj* name, const Abbreviations& abbreviations)
{
    const char* const text = pdf_to_name(Context(), name);
    const auto found = abbreviations.find(text);
    return found != abbreviations.end() ? found->second : text;
}

/// Replaces a name, or the names in an array. Runs inside a Call.
void SpellOutValue(fz_context* ctx, pdf_obj* dictionary, pdf_obj* key, const Abbreviations& abbreviations)
{
    pdf_obj* const value = pdf_dict_get(ctx, dictionary, key);
    // An indirect value belongs to the document, and changing it here would change it for
    // everything that refers to it.
    if (pdf_is_indirect(ctx, value))
        return;
    if (pdf_is_name(ctx, value))
        pdf_dict_put_name(ctx, dictionary, key, SpelledOut(value, abbreviations));
    for (int i = 0; i < pdf_array_len(ctx, value); ++i) {
        if (pdf_obj* const element = pdf_array_get(ctx, value, i); pdf_is_name(ctx, element))
            pdf_array_put_drop(ctx, value, i, pdf_new_name(ctx, SpelledOut(element, abbreviations)));
    }
}

ObjPtr WithoutAbbreviations(pdf_document* pdf, pdf_obj* written)
{
    ObjPtr dictionary = Make([&](fz_context* ctx) { return pdf_new_dict(ctx, pdf, pdf_dict_len(ctx, written)); });
    Call([&](fz_context* ctx) {
        for (int i = 0; i < pdf_dict_len(ctx, written); ++i) {
            const char* const key = SpelledOut(pdf_dict_get_key(ctx, written, i), kKeys);
            // If a key occurs in both forms, the later one replaces the earlier.
            pdf_dict_puts(ctx, dictionary.get(), key, pdf_dict_get_val(ctx, written, i));
        }
        SpellOutValue(ctx, dictionary.get(), PDF_NAME(ColorSpace), kColorSpaces);
        SpellOutValue(ctx, dictionary.get(), PDF_NAME(Filter), kFilters);
    });
    return dictionary;
}

bool IsBlank(char c)
{
    return kBlanks.find(c) != std::string_view::npos;
}

/// Whether the text begins with the word EI.
bool BeginsWithEnd(std::string_view text)
{
    // EI counts at the end of the text or before a blank or slash; EIx does not.
    return text.starts_with(kEndKeyword)
           && (text.size() == kEndKeyword.size() || IsBlank(text[kEndKeyword.size()])
               || text[kEndKeyword.size()] == '/');
}

/// The offset of an EI that comes soon after `length`: a decoder may leave its end marker unread.
std::optional<std::size_t> EndAfter(std::string_view data, std::size_t length)
{
    constexpr std::size_t kSlack = 16;
    // For a length of 100, offsets 100 to 115 are tried.
    for (std::size_t at = length; at < data.size() && at < length + kSlack; ++at) {
        if (BeginsWithEnd(data.substr(at)))
            return at;
    }
    return std::nullopt;
}

/// For data of unknown length: the first EI that is followed by text, and not by more binary data.
std::size_t GuessEnd(std::string_view data)
{
    constexpr std::size_t kLookAhead = 10;
    const auto isText = [](char c) { return (c >= ' ' && c <= '~') || (c != '\0' && IsBlank(c)); };
    // The ten bytes tested include EI itself. After a refusal the search goes on one byte further.
    for (auto at = data.find(kEndKeyword); at != std::string_view::npos; at = data.find(kEndKeyword, at + 1)) {
        if (BeginsWithEnd(data.substr(at)) && std::ranges::all_of(data.substr(at, kLookAhead), isText))
            return at;
    }
    return data.size();
}

} // namespace

std::unique_ptr<Image> InlineImageReader::Read()
{
    // A single blank separates the data from what comes before; a second one may already be data.
    if (!m_reader.Unread().empty() && IsBlank(m_reader.Unread().front()))
        m_reader.Skip(1);
    const std::string_view data = m_reader.Unread();

    std::unique_ptr<Image> image;
    std::optional<std::size_t> end;
    if (ObjPtr dictionary = ParseDictionary()) {
        pdf_obj* colorSpace = Entry(dictionary.get(), "ColorSpace");
        // A resource of that name comes first; otherwise the dictionary's own value is used as it
        // is.
        if (pdf_obj* const resource = m_resources.Find("ColorSpace", pdf_to_name(Context(), colorSpace)))
            colorSpace = resource;
        const int components = colorSpace ? ComponentsOfColorSpace(FamilyOfColorSpace(colorSpace), colorSpace) : 1;
        // Braces evaluate from left to right, so the attributes are read before the dictionary is
        // moved away.
        image = std::make_unique<Image>(Image{AttributesOfImage(dictionary.get(), colorSpace),
                                              m_resources.GetDocument().CosRef(), std::move(dictionary)});
        if (const auto length = LengthOfData(*image, components, data))
            end = EndAfter(data, *length);
    }
    m_reader.Skip((end ? *end : GuessEnd(data)) + kEndKeyword.size());
    return image;
}

ObjPtr InlineImageReader::ParseDictionary() const
try {
    pdf_document* const pdf = m_resources.GetDocument().Pdf();
    const StreamPtr source = OpenMemory(m_reader.Source());
    pdf_lexbuf token;
    pdf_lexbuf_init(Context(), &token, PDF_LEXBUF_SMALL);
    const auto finishToken = qScopeGuard([&] { pdf_lexbuf_fin(Context(), &token); });
    const ObjPtr written = Make([&](fz_context* ctx) { return pdf_parse_dict(ctx, pdf, source.get(), &token); });
    return WithoutAbbreviations(pdf, written.get());
} catch (const Error&) {
    return nullptr;
}

std::optional<std::size_t> InlineImageReader::LengthOfData(const Image& image, int components, std::string_view data)
{
    // The length of encoded data can only be found by decoding. A chain that is too long is not
    // tried, and Read falls back to guessing.
    if (const std::size_t filters = FiltersOf(image.object.get()).size(); filters > 0)
        return filters <= kLongestFilterChain ? LengthByDecoding(image.object.get(), data) : std::nullopt;

    const ImageAttributes& attributes = image.attributes;
    // Rows are padded to whole bytes: 10 pixels of one 1-bit component take 2 bytes, so 8 rows
    // take 16. The product is a double because large sizes would overflow an int.
    const double rowBits = static_cast<double>(attributes.width) * components * attributes.bitsPerComponent;
    const double length = std::ceil(rowBits / 8) * attributes.height;
    if (length <= 0 || length > static_cast<double>(data.size()))
        return std::nullopt;
    return static_cast<std::size_t>(length);
}

std::optional<std::size_t> InlineImageReader::LengthByDecoding(pdf_obj* dictionary, std::string_view data)
{
    // The budget carries over from one image to the next and limits the work spent on decoding;
    // once it is spent, ends are guessed.
    if (m_decodingBudget <= 0)
        return std::nullopt;
    const StreamPtr source = OpenMemory(data);
    // This needs OpenMemory to read the bytes in place: the distance from their start is what the
    // decoder has taken.
    const auto consumed = [&] { return source->rp - reinterpret_cast<const unsigned char*>(data.data()); };
    try {
        const StreamPtr decoder(Call([&](fz_context* ctx) {
            return pdf_open_inline_stream(ctx, m_resources.GetDocument().Pdf(), dictionary, 0, source.get(), nullptr);
        }));
        Call([&](fz_context* ctx) {
            constexpr std::size_t kChunk = 4096;
            // A short count marks the end of the output: 10000 bytes come as 4096, 4096 and 1808.
            // The output is thrown away and only charged to the budget.
            for (std::size_t count = kChunk; count == kChunk && m_decodingBudget > 0; m_decodingBudget -= count)
                count = fz_skip(ctx, decoder.get(), kChunk);
        });
    } catch (const Error&) {
        // Where the decoder gave up may still be the end; the caller checks.
    }
    // The input is charged too, so data that fails or decodes to little still uses up the budget.
    m_decodingBudget -= consumed();
    return consumed();
}

} // namespace host
