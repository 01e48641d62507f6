// How GoogleTest shows the values that tests compare.
#pragma once

#include "hostapi/geometry.h"

#include <QDebug>
#include <QRect>
#include <QSize>

#include <ostream>

// GoogleTest finds PrintTo through the argument's namespace, which for Qt's types is the global
// one. QDebug quotes the text and escapes what would not show, so that an empty string can be
// seen.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << QDebug::toString(text).toStdString();
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << QDebug::toString(bytes).toStdString();
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << QDebug::toString(rect).toStdString();
}

inline void PrintTo(const FixedRect& rect, std::ostream* out)
{
    // Converted before the division, to keep fractions: one and a half times kFixedOne prints as
    // 1.5.
    const auto points = [](Fixed value) { return static_cast<double>(value) / kFixedOne; };
    *out << "{left " << points(rect.left) << ", top " << points(rect.top) << ", right " << points(rect.right)
         << ", bottom " << points(rect.bottom) << '}';
}

inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << QDebug::toString(size).toStdString();
}
