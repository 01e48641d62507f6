// What the info texts of the different kinds of hit have in common.
#pragma once

#include "plugin/inspector/content_hit.h"
#include "plugin/platform/frames.h"

#include <optional>

inline double ToDouble(Fixed value)
{
    return AcroSupport::FixedToFloat(value);
}

constexpr double ToInches(double points)
{
    return points / 72;
}

/// What the writer has appended by the time it returns or raises.
QString WriteText(const std::invocable<QString&> auto& writer)
{
    QString text;
    Attempt([&] { writer(text); });
    return text;
}

/// The text between the other two; nothing at all when it is empty.
QString Enclosed(const QString& before, const QString& text, const QString& after = {});

QString PagePiece(const CContentHit& hit);

// These end with a line feed.
QString BoxLine(const CContentHit& hit);
QString MatrixLine(const CContentHit& hit);

/// "   Render Intent: ", and the name; empty when the intent is not set.
QString RenderIntentLine(Atom intent);

// Resource-name lines, which may be empty.
QString ExtGStateNameLine(const CContentHit& hit);
QString ColorSpaceNameLine(const CContentHit& hit, PaintSides side);

/// The entry if it is a real number; an integer does not count.
std::optional<double> OpacityEntry(CosObj dict, std::string_view key);
