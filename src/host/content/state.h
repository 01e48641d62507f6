// The graphics state of an element.
//
// A form is parsed once for all the places that draw it, so a state holds only what its own content has
// set. The rest is left open, and is filled in from the place when the element is looked at.
#pragma once

#include "hostapi/pdf_edit.h"

#include <QSharedData>
#include <QVarLengthArray>

#include <bit>
#include <memory>
#include <optional>

namespace host {

struct Color : QSharedData {
    explicit Color(std::optional<ContentColorSpace> colorSpace) : space(colorSpace) {}

    std::optional<ContentColorSpace> space; ///< A form may give components for the space that it inherits.
    ContentPattern pattern;
    QVarLengthArray<Fixed, 4> components;
};

/// Null while it is inherited.
using SharedColor = QSharedDataPointer<Color>;

/// Stands for an object in a key: the handles of one font, form or resource dictionary are all alike.
struct ObjectKey {
    CosObj object;

    std::uint64_t Bits() const { return std::bit_cast<std::uint64_t>(object); }
    bool operator==(const ObjectKey& other) const { return Bits() == other.Bits(); }
};

struct TextParameters {
    /// These, with the inherited ones where these are open.
    TextParameters Over(const TextParameters& inherited) const;
    /// Those of these that the others leave open.
    TextParameters Without(const TextParameters& others) const;

    bool operator==(const TextParameters&) const = default;

    std::optional<ObjectKey> font;
    std::optional<float> fontSize;
    std::optional<float> charSpacing;
    std::optional<float> wordSpacing;
    std::optional<float> horizontalScale; ///< In percent.
    std::optional<float> leading;
    std::optional<float> rise;
    std::optional<std::int32_t> renderMode;
};

/// All of a state but its colours, which change far more often.
struct Style : QSharedData {
    std::shared_ptr<const DashPattern> dash;
    std::optional<Fixed> lineWidth;
    std::optional<Fixed> miterLimit;
    std::optional<std::int32_t> lineCap;
    std::optional<std::int32_t> lineJoin;
    std::optional<Atom> renderIntent;
    std::optional<ContentExtGState> extGState;
    TextParameters text;
};

/// Cheap to copy: all the elements between two changes of a part share it.
struct State {
    /// What a page begins with. Nothing in it is open.
    static const State& Initial();

    /// This, with the inherited state where this is open.
    State Over(const State& inherited) const;

    const TextParameters& Text() const { return style->text; }

    // For a state in which nothing is open.
    GraphicsState ToGraphicsState() const;
    TextState ToTextState() const;

    SharedColor fill;
    SharedColor stroke;
    QSharedDataPointer<Style> style{new Style}; ///< Copied on writing.
};

} // namespace host
