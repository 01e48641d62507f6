#pragma once

#include <QString>

#include <optional>

namespace host {

enum class XmlStyle { Plain, Pretty };

/// The document, read and written again. None when it is malformed, nests absurdly deep or declares entities:
/// so nothing is ever fetched, and nothing explodes.
std::optional<QString> FormatXml(const QString& source, XmlStyle style);

} // namespace host
