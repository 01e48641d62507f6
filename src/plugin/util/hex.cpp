#include "plugin/util/hex.h"

#include "plugin/platform/host_text.h"
#include "plugin/platform/message_box.h"

#include <bit>

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";
constexpr std::size_t kBytesPerGroup = 8;
constexpr qsizetype kDigitsPerUnicodeCharacter = 4;
constexpr qsizetype kMaxIntegerDigits = 8;
constexpr qsizetype kMaxCodeLineLength = 50;
constexpr std::string_view kTooLarge = "...(String Too Large)";

void AppendByte(std::string& text, unsigned char byte)
{
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
}

void AppendLabel(std::string& text, std::size_t address, std::size_t byteCount)
{
    const int digitCount = std::max(1, (static_cast<int>(std::bit_width(byteCount)) + 3) / 4);
    text += "<0x";
    for (int digit = digitCount - 1; digit >= 0; --digit)
        text += kDigits[(address >> (4 * digit)) & 0xF];
    text += "> ";
}

template <std::invocable<int> Consumer>
void ForEachDumpDigit(QStringView text, Consumer consume)
{
    bool inLabel = false;
    for (const QChar character : text) {
        if (inLabel || character == u'<')
            inLabel = character != u'>';
        else if (const std::optional<int> digit = HexDigitValue(character))
            consume(*digit);
    }
}

bool IsDumpSpace(QChar character)
{
    return character == u' ' || character == u'\t' || character == u'\r' || character == u'\n';
}

HexCheck FindFault(QStringView text, HexRules rules)
{
    qsizetype position = -1;
    qsizetype digitCount = 0;
    std::optional<qsizetype> openLabel;
    QChar previous;
    for (const QChar character : text) {
        if (std::exchange(previous, character) != u'\r' || character != u'\n')
            ++position;

        if (character.unicode() > 0xFF)
            return {HexFault::WideCharacter, position};
        if (openLabel && character == u'<')
            return {HexFault::UnclosedLabel, *openLabel};

        if (openLabel)
            openLabel = character == u'>' ? std::nullopt : openLabel;
        else if (HexDigitValue(character))
            ++digitCount;
        else if (rules.formatted && character == u'<')
            openLabel = position;
        else if (!rules.formatted || !IsDumpSpace(character))
            return {HexFault::InvalidDigit, position};
    }

    if (rules.unicode && !rules.integer && (digitCount == 0 || digitCount % kDigitsPerUnicodeCharacter != 0))
        return {HexFault::NotUnicode, position};
    if (openLabel)
        return {HexFault::UnclosedLabel, *openLabel};
    return {!rules.integer && digitCount % 2 != 0 ? HexFault::OddDigitCount : HexFault::None, position};
}

/// Answers the fault that remains once the user has been told.
HexFault Report(HexFault fault)
{
    switch (fault) {
    case HexFault::None: break;
    case HexFault::InvalidDigit: AfxMessageBox("Invalid Hexadecimal Digit", MessageIcon::Stop); break;
    case HexFault::WideCharacter: AfxMessageBox("Invalid Unicode Character", MessageIcon::Stop); break;
    case HexFault::NotUnicode: AfxMessageBox("Need 2 bytes per Unicode Character", MessageIcon::Stop); break;
    case HexFault::UnclosedLabel:
        AfxMessageBox("Missing Closing Angle Bracket On Address(>)", MessageIcon::Stop);
        break;
    case HexFault::TooManyDigits: AfxMessageBox("Maximum 8 hex digits in an integer", MessageIcon::Exclamation); break;
    case HexFault::OddDigitCount:
        if (AfxMessageBox("Odd Number of Hexadecimal Characters\n Do you wish to re-edit?", MessageIcon::Exclamation,
                          MessageButtons::YesNo)
            == IDNO)
            return HexFault::None;
    }
    return fault;
}

} // namespace

HexDump BytesToHexDump(std::string_view bytes, HexDumpLayout layout, qsizetype capacity)
{
    const auto limit = static_cast<std::size_t>(std::max<qsizetype>(capacity, 0));
    const auto bytesPerLine = static_cast<std::size_t>(std::max(layout.bytesPerLine, 1));
    std::string text;
    std::size_t lineLength = 0;
    if (layout.withAddresses && !bytes.empty())
        AppendLabel(text, 0, bytes.size());
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        AppendByte(text, bytes[index]);
        if ((index + 1) % kBytesPerGroup == 0)
            text += "  ";
        // A full last line is followed by the label of where more bytes would go.
        if ((index + 1) % bytesPerLine == 0) {
            if (index + 1 == bytesPerLine)
                lineLength = text.size();
            text += "\r\n";
            if (layout.withAddresses)
                AppendLabel(text, index + 1, bytes.size());
        }

        if (text.size() + lineLength > limit) {
            text += kTooLarge.substr(0, limit - std::min(limit, text.size()));
            return {QString::fromLatin1(text), false};
        }
    }
    return {QString::fromLatin1(text)};
}

QString HexAddressLabel(std::size_t address, std::size_t byteCount)
{
    std::string label;
    AppendLabel(label, address, byteCount);
    return QString::fromLatin1(label);
}

QByteArray HexDumpToBytes(QStringView text)
{
    QByteArray bytes;
    bool isHigh = true;
    ForEachDumpDigit(text, [&](int digit) {
        if (isHigh)
            bytes += static_cast<char>(digit << 4);
        else
            bytes.back() = static_cast<char>(bytes.back() | digit);
        isHigh = !isHigh;
    });
    return bytes;
}

std::optional<int> HexDigitValue(QChar character)
{
    const char16_t unit = character.unicode();
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    return std::nullopt;
}

QString FormatHexBytes(std::string_view bytes, int groupSize, const QString& indent)
{
    QString text;
    qsizetype lineLength = indent.size();
    while (!bytes.empty()) {
        const std::string_view group = bytes.substr(0, std::max(groupSize, 1));
        bytes.remove_prefix(group.size());
        const QString digits = QString::fromLatin1(ToByteArray(group).toHex().toUpper()) + u' ';
        text += digits;
        lineLength += digits.size();
        if (lineLength > kMaxCodeLineLength) {
            text += u'\n' + indent;
            lineLength = indent.size();
        }
    }
    return text;
}

HexCheck ValidateHexText(QStringView text, HexRules rules, Messages messages)
{
    HexCheck check = FindFault(text, rules);
    if (messages == Messages::Show)
        check.fault = Report(check.fault);
    return check;
}

HexInteger ParseHexInteger(QStringView text, Messages messages)
{
    const QStringView trimmed = text.trimmed();
    const QStringView digits = trimmed.startsWith(u"0x") ? trimmed.sliced(2) : trimmed;
    if (digits.size() > kMaxIntegerDigits)
        return {{messages == Messages::Show ? Report(HexFault::TooManyDigits) : HexFault::TooManyDigits}};

    HexCheck check = ValidateHexText(digits, {.integer = true}, messages);
    check.position += digits.data() - text.data();
    return {check, static_cast<std::int32_t>(digits.toUInt(nullptr, 16))};
}
