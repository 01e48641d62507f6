/*
 * Turns a stream's bytes into text for a view or an editor, and edited text back into bytes.
 * FormOfView picks the form, and the same form has to go to DataToText and then to TextToData for
 * the bytes to survive the round trip. Long data is cut before conversion, or refused as UTF-8, so
 * that its cost stays bounded.
 */
#include "plugin/editors/stream/stream_text.h"

#include "hostapi/forms.h"
#include "plugin/model/builders.h"
#include "plugin/util/hex.h"
#include "plugin/util/text.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

/// Far enough beyond the limit for a text that stops here to be known as too long.
constexpr qsizetype kStopLength = kMaxTextLength + 0x10000;
constexpr std::size_t kMaxDeclarationLength = 200;

QString FromUtf8(std::string_view bytes)
{
    // The flag keeps an initial byte order mark as a character. Dropped, it would be missing from
    // the edited data and fail the comparison in IsUtf8Xml.
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(ToByteArray(bytes));
}

bool IsUtf8Xml(std::string_view bytes)
{
    // Matches a declaration that names another encoding, such as ISO-8859-1. One that names UTF-8,
    // or none at all, does not match.
    static const QRegularExpression otherEncoding(R"(^<\?xml\s[^>]*encoding\s*=\s*["'](?!utf-8))",
                                                  QRegularExpression::CaseInsensitiveOption);
    // The length is tested first to spare huge data the conversion. Invalid UTF-8 fails the last
    // test: a lone FF decodes to U+FFFD, which comes back as EF BF BD.
    return std::ssize(bytes) <= kMaxTextLength
           && !FromHostEncoding(bytes.substr(0, kMaxDeclarationLength)).contains(otherEncoding)
           && BytesOf(FromUtf8(bytes).toUtf8()) == bytes;
}

} // namespace

TextForm FormOfView(StreamView view, const StreamData& data)
{
    if (view == STREAMVIEW_HEX)
        return TextForm::HexDump;
    if (data.isUnicode)
        return TextForm::Unicode;
    return view == STREAMVIEW_XML && IsUtf8Xml(data.Content()) ? TextForm::Utf8 : TextForm::Host;
}

QString DataToText(const StreamData& data, TextForm form, int hexBytesPerLine)
{
    const std::string_view content = data.Content();
    switch (form) {
    case TextForm::Host: break;
    case TextForm::Utf8: return FromUtf8(content);
    case TextForm::Unicode:
        // The cut is in bytes, two for each UTF-16 unit.
        return WideTextOf(OwnedText(ASExtra::TextFromBigEndian(content.substr(0, 2 * kStopLength))));
    case TextForm::HexDump: return BytesToHexDump(content, {hexBytesPerLine}, kStopLength).text;
    }
    return FromHostEncoding(content.substr(0, kStopLength));
}

QByteArray TextToData(const QString& text, TextForm form, bool unicode, const StreamData& old)
{
    // When Unicode is wanted, the UTF-8 form gives way to the general conversion below.
    if (form == TextForm::Utf8 && !unicode)
        return text.toUtf8();
    QByteArray bytes = MakeStringBytes({.m_strText = text, .m_bHex = form == TextForm::HexDump, .m_bUnicode = unicode},
                                       NarrowEncoding::Host);
    // Half a character at the end was not in the text, so the user has not touched it.
    if (form == TextForm::Unicode && unicode && old.bytes.size() % 2 != 0)
        bytes += old.bytes.back();
    return bytes;
}

std::optional<QString> PrettyPrintXml(const QString& text, DocRef doc)
{
    // No XML holds a zero, and the script's text would end at it.
    if (text.contains(QChar::Null))
        return std::nullopt;
    QString xml = text;
    // FromUtf8 keeps a leading mark as a character, but it is no part of the markup to parse.
    if (xml.startsWith(QChar::ByteOrderMark))
        xml.remove(0, 1);

    // The XML becomes a script string literal, so its quotes and line ends must be escaped.
    const QString script = "var cXML = \"" + EscapeForScript(xml)
                           + "\";\nvar xx = XMLData.parse(cXML,false);\nevent.value = xx.saveXML('pretty');";
    const HostMemory<char> pretty(Forms::RunScript(doc, BytesOf(script.toUtf8())));
    return pretty ? std::optional(QString::fromUtf8(pretty.get())) : std::nullopt;
}
