// Bytes as hexadecimal text. In a dump, address labels in angle brackets and white space carry no data.
#pragma once

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

struct HexDumpLayout {
    int bytesPerLine = 16;
    bool withAddresses = true;
};

struct HexDump {
    QString text;
    /// False when it was cut short: it then ends with as much of "...(String Too Large)" as there was room for.
    bool whole = true;
};

/// Lines end with CR LF, and two blanks follow every eighth byte. The capacity is in characters. The dump stops after
/// the byte at which it and one more line as long as the first no longer fit: what was written for that byte stays,
/// beyond the capacity if need be, and the note that the dump was cut short takes what room is left.
HexDump BytesToHexDump(std::string_view bytes, HexDumpLayout layout = {},
                       qsizetype capacity = std::numeric_limits<qsizetype>::max());

/// "<0x0010> ", with as many digits as the byte count of the whole dump has.
QString HexAddressLabel(std::size_t address, std::size_t byteCount);

/// Skips whatever is not a digit. An odd last digit is the high half of one more byte.
QByteArray HexDumpToBytes(QStringView text);

std::optional<int> HexDigitValue(QChar character);

/// Groups of digits, each followed by a blank; a long line goes on after a line feed and the indent.
QString FormatHexBytes(std::string_view bytes, int groupSize, const QString& indent);

enum class HexFault { None, InvalidDigit, OddDigitCount, WideCharacter, UnclosedLabel, TooManyDigits, NotUnicode };

struct HexCheck {
    HexFault fault = HexFault::None;
    /// Of the offending character, else of the last one. CR LF counts as one, as it does in an editor.
    qsizetype position = 0;
};

struct HexRules {
    bool unicode = false; ///< Four digits to a character, and at least one character.
    bool formatted = false; ///< Labels and white space are allowed.
    bool integer = false; ///< An odd number of digits is allowed.
};

enum class Messages : bool { Quiet, Show };

/// With messages shown, the user may accept an odd number of digits, which is then no fault.
HexCheck ValidateHexText(QStringView text, HexRules rules, Messages messages);

struct HexInteger : HexCheck {
    std::int32_t value = 0;
};

/// Up to eight digits after an optional "0x", with white space around them.
HexInteger ParseHexInteger(QStringView text, Messages messages);
