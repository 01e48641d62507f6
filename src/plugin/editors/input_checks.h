// Reading what the user typed. A function that refuses has said why, and has put the focus on the fault.
#pragma once

#include "plugin/platform/message_box.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;

/// How a dialog words a refusal.
struct Refusal {
    QString text;
    MessageIcon icon = MessageIcon::None;
};

/// Shows the refusal and gives the field the focus.
void Refuse(QWidget& field, const Refusal& refusal);

/// A decimal number, as far as it reads; none unless the text has only digits and minus signs and the
/// number fits in 32 bits.
std::optional<std::int32_t> ParseDecimal(const QString& text);
/// Without messages. Hexadecimal when asked, or when the text starts with "0x".
std::optional<std::int32_t> ParseInteger(const QString& text, bool hex);
bool IsHexInput(const QString& text, bool hex);
/// "%d", or "0x%X".
QString IntegerText(std::int32_t value, bool hex);
/// Writes the field's number in the other base; false when it holds none. The modified mark stays.
bool SwitchBase(QLineEdit& field, bool toHex);
/// Selects the character that keeps the text from being a hexadecimal integer, if one does.
void SelectHexFault(QLineEdit& field);

std::optional<std::int32_t> ReadInteger(QLineEdit& field, bool hex, const Refusal& badFormat);
/// A decimal number within the range of a fixed number, rounded to five places.
std::optional<double> ReadFixed(QLineEdit& field, const Refusal& badFormat);

/// Refuses a name with a tab or a line end, and one that CheckNameCharacters refuses.
bool CheckName(QLineEdit& field, const Refusal& hasBreak);
/// Refuses a name with a character that would not reach the document as it was typed.
bool CheckNameCharacters(QWidget& field, const QString& name, MessageIcon icon = MessageIcon::None);

/// For a hexadecimal dump, in which address labels and white space are allowed.
bool CheckHexData(QPlainTextEdit& field, bool unicode);

/// The caption of a check box that stands for a boolean value.
QString BooleanText(bool value);
