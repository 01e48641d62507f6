// Between wide text and the 8-bit forms that the host speaks.
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace host {

QString FromHostEncoding(std::string_view text);
/// A character that the encoding lacks becomes '?'.
std::string ToHostEncoding(QStringView text);

/// Every byte has a character of its own, the undefined codes included.
char16_t WidenPdfDoc(char byte);
std::optional<char> NarrowPdfDoc(char16_t unit);

} // namespace host
