// 8-bit text, atoms and paths from and for the host.
#pragma once

#include "plugin/platform/owned.h"

#include <QByteArray>
#include <QString>

inline std::string_view BytesOf(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

inline QByteArray ToByteArray(std::string_view bytes)
{
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

/// One character for each byte, zero bytes included.
QString FromHostEncoding(std::string_view text);
inline QString FromHostEncoding(const QByteArray& text)
{
    return FromHostEncoding(BytesOf(text));
}

/// The way back. A character that the encoding lacks becomes '?'.
QByteArray ToHostEncoding(QStringView text);

OwnedText NewHostText(QStringView text);
QString WideTextOf(const OwnedText& text);

inline Atom AtomOf(std::string_view text)
{
    return Core::AtomFromString(text);
}
Atom AtomOf(const QString& text);
inline Atom AtomOf(const char* text)
{
    return AtomOf(std::string_view(text));
}
QString TextOf(Atom atom);

/// These two lose no character of a file's name.
OwnedPath NewHostPath(const QString& path);
QString TextOf(const OwnedPath& path);
