#include "plugin/editors/input_checks.h"

#include "hostapi/host_encoding.h"
#include "plugin/util/hex.h"
#include "plugin/util/text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double kSmallestFixed = -32768.0;
constexpr double kLargestFixed = 32767.0;
constexpr double kFivePlaces = 1e5;

bool CheckNotEmpty(QLineEdit& field, MessageIcon icon)
{
    if (field.text().isEmpty())
        Refuse(field, {"Please Enter a Number", icon});
    return !field.text().isEmpty();
}

} // namespace

void Refuse(QWidget& field, const Refusal& refusal)
{
    AfxMessageBox(refusal.text, refusal.icon);
    field.setFocus();
}

std::optional<std::int32_t> ParseDecimal(const QString& text)
{
    if (!IsDecimalInteger(text))
        return std::nullopt;
    const QString digits = text.trimmed();
    bool fits = false;
    const std::int32_t value = digits.left(digits.indexOf('-', 1)).toInt(&fits);
    return fits ? std::optional(value) : std::nullopt;
}

bool IsHexInput(const QString& text, bool hex)
{
    return hex || text.trimmed().startsWith("0x");
}

std::optional<std::int32_t> ParseInteger(const QString& text, bool hex)
{
    if (!IsHexInput(text, hex))
        return ParseDecimal(text);
    const HexInteger parsed = ParseHexInteger(text, Messages::Quiet);
    const bool hasDigits = !text.trimmed().isEmpty() && text.trimmed() != "0x";
    return parsed.fault == HexFault::None && hasDigits ? std::optional(parsed.value) : std::nullopt;
}

QString IntegerText(std::int32_t value, bool hex)
{
    return Format(hex ? "0x%X" : "%d", value);
}

bool SwitchBase(QLineEdit& field, bool toHex)
{
    const std::optional<std::int32_t> value = ParseInteger(field.text(), !toHex);
    if (!value)
        return false;
    const bool modified = field.isModified();
    field.setText(Format(toHex ? "0x%x" : "%d", *value));
    field.setModified(modified);
    return true;
}

void SelectHexFault(QLineEdit& field)
{
    const HexInteger parsed = ParseHexInteger(field.text(), Messages::Quiet);
    field.setFocus();
    if (parsed.fault != HexFault::None && parsed.fault != HexFault::TooManyDigits)
        field.setSelection(static_cast<int>(parsed.position), 1);
}

std::optional<std::int32_t> ReadInteger(QLineEdit& field, bool hex, const Refusal& badFormat)
{
    if (!CheckNotEmpty(field, badFormat.icon))
        return std::nullopt;
    const QString text = field.text();
    if (IsHexInput(text, hex) && ParseHexInteger(text, Messages::Show).fault != HexFault::None) {
        SelectHexFault(field);
        return std::nullopt;
    }
    const std::optional<std::int32_t> value = ParseInteger(text, hex);
    if (!value)
        Refuse(field, badFormat);
    return value;
}

std::optional<double> ReadFixed(QLineEdit& field, const Refusal& badFormat)
{
    // As PDF writes a number: no exponent, no comma.
    static const QRegularExpression kDecimal(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$)");
    if (!CheckNotEmpty(field, badFormat.icon))
        return std::nullopt;
    const QString text = field.text().trimmed();
    const double value = std::round(text.toDouble() * kFivePlaces) / kFivePlaces;
    if (!kDecimal.match(text).hasMatch())
        Refuse(field, badFormat);
    else if (value < kSmallestFixed)
        Refuse(field, {Format("Fixed Negitive Overflow:\r\nMax = %f", kSmallestFixed), badFormat.icon});
    else if (value > kLargestFixed)
        Refuse(field, {Format("Fixed Overflow:\r\nMax = %f", kLargestFixed), badFormat.icon});
    else
        return value;
    return std::nullopt;
}

bool CheckName(QLineEdit& field, const Refusal& hasBreak)
{
    static const QRegularExpression kBreak("[\t\n\r]");
    if (!field.text().contains(kBreak))
        return CheckNameCharacters(field, field.text(), hasBreak.icon);
    Refuse(field, hasBreak);
    return false;
}

bool CheckNameCharacters(QWidget& field, const QString& name, MessageIcon icon)
{
    for (const char32_t character : name.toUcs4()) {
        if (character != 0 && !QChar::requiresSurrogates(character)
            && HostEncoding::Narrow(static_cast<char16_t>(character)))
            continue;
        const QString shown = character == 0 ? QString() : QString::fromUcs4(&character, 1) + ' ';
        Refuse(field, {Format("Name cannot contain the character %s(U+%04X).", shown, character), icon});
        return false;
    }
    return true;
}

bool CheckHexData(QPlainTextEdit& field, bool unicode)
{
    const HexCheck check =
        ValidateHexText(field.toPlainText(), {.unicode = unicode, .formatted = true}, Messages::Show);
    if (check.fault == HexFault::None)
        return true;

    QTextCursor cursor = field.textCursor();
    if (check.fault == HexFault::OddDigitCount || check.fault == HexFault::NotUnicode) {
        cursor.movePosition(QTextCursor::End);
    } else {
        cursor.setPosition(static_cast<int>(check.position));
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    field.setTextCursor(cursor);
    field.setFocus();
    return false;
}

QString BooleanText(bool value)
{
    return value ? "TRUE" : "FALSE";
}
