// What parsing leaves of a content. It needs no document, and never changes.
#pragma once

#include "host/content/state.h"
#include "host/pdf/mupdf.h"

#include <variant>
#include <vector>

namespace host {

struct Path {
    PaintOps paintOps = 0;
};

struct TextRun {
    std::string bytes;
    std::int32_t charCount = 0;
    FixedQuad quad;
};

struct Image {
    ImageAttributes attributes;
    CosDoc doc = CosDoc::None;
    ObjPtr object; ///< The reference to the stream, or an inline image's dictionary.
};

/// A stream to be read as content.
struct Form {
    ObjectKey stream;
    ObjectKey resources; ///< Its own, or else those of the content that draws it.

    bool operator==(const Form&) const = default;
};

struct Shading {
    CosObj object;
};

struct Item;
using Items = std::vector<Item>;

struct Item {
    ElementType type = ElementType::Path;
    FixedRect box; ///< Without the line width, which may be inherited. A container or group has none.
    FixedMatrix matrix;
    SharedState state;
    std::variant<Path, std::unique_ptr<const TextRun>, std::unique_ptr<const Image>, Form, Shading, Items> details;
};

struct ParsedContent {
    Items items;
    /// The inherited parameters that went into the text boxes. Where they differ, these items do not fit.
    TextParameters assumed;
    std::size_t weight = 0; ///< Roughly, the bytes that it takes.
};

} // namespace host
