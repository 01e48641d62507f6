#include "host/core/text_objects.h"

#include "host/core/encoding.h"
#include "host/core/tables.h"
#include "hostapi/as_extra.h"
#include "hostapi/host_encoding.h"

#include <QtEndian>

#include <algorithm>

namespace host {
namespace {

constexpr std::string_view kByteOrderMark = "\xFE\xFF";
constexpr char16_t kEscape = 0x1B;

struct Text : Referent<TextRef> {
    explicit Text(std::u16string text) : wide(std::move(text)) {}

    std::u16string wide;
    CountryCode country = 0;
    LanguageCode language = 0;
    std::string lent; ///< The bytes behind the view that was handed out last.
};

std::u16string FromBigEndian(std::string_view bytes)
{
    std::u16string wide(bytes.size() / 2, u'\0');
    for (std::size_t index = 0; index < wide.size(); ++index)
        wide[index] = qFromBigEndian<quint16>(&bytes[2 * index]);
    return wide;
}

std::string ToBigEndian(std::u16string_view wide)
{
    std::string bytes(2 * wide.size(), '\0');
    qToBigEndian<quint16>(wide.data(), std::ssize(wide), bytes.data());
    return bytes;
}

/// An escape is ESC, the language, perhaps the country, and ESC. One at the start speaks for the whole
/// text. Later ones stay in the text, so that nothing is lost when it is written back.
void TakeLeadingEscape(Text& text)
{
    if (!text.wide.starts_with(kEscape))
        return;
    const std::size_t end = text.wide.find(kEscape, 1);
    if (end != 2 && end != 3)
        return;
    text.language = text.wide[1];
    text.country = end == 3 ? text.wide[2] : 0;
    text.wide.erase(0, end + 1);
}

std::u16string EscapeOf(const Text& text)
{
    if (text.language == 0)
        return {};
    if (text.country == 0)
        return {kEscape, text.language, kEscape};
    return {kEscape, text.language, text.country, kEscape};
}

TextRef TextFromWide(std::u16string_view wide)
{
    return new Text(std::u16string(wide));
}

TextRef TextFromBigEndian(std::string_view bytes)
{
    return new Text(FromBigEndian(bytes));
}

TextRef TextFromPdfText(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark)) {
        auto text = std::make_unique<Text>(FromBigEndian(bytes.substr(kByteOrderMark.size())));
        TakeLeadingEscape(*text);
        return text.release();
    }
    std::u16string wide(bytes.size(), u'\0');
    std::ranges::transform(bytes, wide.begin(), WidenPdfDoc);
    return new Text(std::move(wide));
}

void DestroyText(TextRef text)
{
    delete static_cast<Text*>(text);
}

std::u16string_view WideText(TextRef text)
{
    return Unwrap<Text>(text).wide;
}

std::string_view BigEndianText(TextRef reference)
{
    Text& text = Unwrap<Text>(reference);
    return text.lent = ToBigEndian(text.wide);
}

std::string_view PdfDocText(TextRef reference)
{
    Text& text = Unwrap<Text>(reference);
    text.lent.resize(text.wide.size());
    std::ranges::transform(text.wide, text.lent.begin(),
                           [](char16_t unit) { return NarrowPdfDoc(unit).value_or('?'); });
    return text.lent;
}

std::string_view HostText(TextRef reference)
{
    Text& text = Unwrap<Text>(reference);
    return text.lent = ToHostEncoding(text.wide);
}

std::string_view PdfText(TextRef reference)
{
    Text& text = Unwrap<Text>(reference);
    const bool fits = std::ranges::all_of(text.wide, [](char16_t unit) { return NarrowPdfDoc(unit).has_value(); });
    if (fits && text.language == 0 && !PdfDocText(reference).starts_with(kByteOrderMark))
        return text.lent;
    return text.lent = std::string(kByteOrderMark) + ToBigEndian(EscapeOf(text) + text.wide);
}

Script ScriptOf(QChar character)
{
    static constexpr std::pair<QChar::Script, Script> kScripts[] = {
        {QChar::Script_Latin, Script::EastEuropeanRoman},
        {QChar::Script_Hiragana, Script::Japanese},
        {QChar::Script_Katakana, Script::Japanese},
        {QChar::Script_Bopomofo, Script::TraditionalChinese},
        {QChar::Script_Hangul, Script::Korean},
        {QChar::Script_Arabic, Script::Arabic},
        {QChar::Script_Hebrew, Script::Hebrew},
        {QChar::Script_Greek, Script::Greek},
        {QChar::Script_Cyrillic, Script::Cyrillic},
        {QChar::Script_Devanagari, Script::Devanagari},
        {QChar::Script_Gurmukhi, Script::Gurmukhi},
        {QChar::Script_Gujarati, Script::Gujarati},
        {QChar::Script_Bengali, Script::Bengali},
        {QChar::Script_Tamil, Script::Tamil},
        {QChar::Script_Telugu, Script::Telugu},
        {QChar::Script_Malayalam, Script::Malayalam},
        {QChar::Script_Sinhala, Script::Sinhalese},
        {QChar::Script_Khmer, Script::Khmer},
        {QChar::Script_Thai, Script::Thai},
        {QChar::Script_Lao, Script::Laotian},
        {QChar::Script_Georgian, Script::Georgian},
        {QChar::Script_Armenian, Script::Armenian},
        {QChar::Script_Tibetan, Script::Tibetan},
        {QChar::Script_Mongolian, Script::Mongolian},
        {QChar::Script_Ethiopic, Script::Geez},
    };
    // Han characters serve three languages, and so tell no more than that the text is Unicode.
    const auto* const found = std::ranges::find(kScripts, character.script(), &std::pair<QChar::Script, Script>::first);
    return found == std::end(kScripts) ? Script::Unicode : found->second;
}

Script BestScript(TextRef reference)
{
    const std::u16string& wide = Unwrap<Text>(reference).wide;
    const auto lacking = std::ranges::find_if(wide, [](char16_t unit) { return !HostEncoding::Narrow(unit); });
    return lacking == wide.end() ? Script::Roman : ScriptOf(*lacking);
}

template <auto Member>
std::uint16_t GetCode(TextRef text)
{
    return Unwrap<Text>(text).*Member;
}

template <auto Member>
void SetCode(TextRef text, std::uint16_t code)
{
    Unwrap<Text>(text).*Member = code;
}

} // namespace

void BindTextObjects(Tables& tables)
{
    tables.Bind<&TextFromWide>(ASExtra::TextFromWide);
    tables.Bind<&TextFromBigEndian>(ASExtra::TextFromBigEndian);
    tables.Bind<&TextFromPdfText>(ASExtra::TextFromPdfText);
    tables.Bind<&DestroyText>(ASExtra::DestroyText);
    tables.Bind<&WideText>(ASExtra::WideText);
    tables.Bind<&BigEndianText>(ASExtra::BigEndianText);
    tables.Bind<&PdfDocText>(ASExtra::PdfDocText);
    tables.Bind<&HostText>(ASExtra::HostText);
    tables.Bind<&PdfText>(ASExtra::PdfText);
    tables.Bind<&BestScript>(ASExtra::BestScript);
    tables.Bind<&GetCode<&Text::country>>(ASExtra::Country);
    tables.Bind<&SetCode<&Text::country>>(ASExtra::SetCountry);
    tables.Bind<&GetCode<&Text::language>>(ASExtra::Language);
    tables.Bind<&SetCode<&Text::language>>(ASExtra::SetLanguage);
}

} // namespace host
