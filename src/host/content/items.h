// What parsing leaves of a content. It needs no document, and never changes.
#pragma once

#include "host/content/state.h"
#include "host/pdf/mupdf.h"

#include <deque>
#include <memory_resource>
#include <variant>

namespace host {

struct Path {
    PaintOps paintOps = 0;
};

struct TextRun {
    std::string bytes;
    std::int32_t charCount = 0;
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

/// The items at the top of a content, or in one of its sections.
struct Items {
    const Item* first = nullptr;
    std::size_t count = 0;
};

struct Item {
    ElementType type = ElementType::Path;
    FixedRect box; ///< Without the line width, which may be inherited. A container or group has none.
    FixedMatrix matrix;
    State state;
    std::variant<Path, std::unique_ptr<const TextRun>, std::unique_ptr<const Image>, Form, Shading, Items> details;
    const Item* next = nullptr; ///< In the same list.
};

struct ParsedContent {
    // The items of every depth lie side by side, which makes a walk quick, and never move.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::deque<Item> storage{&arena};

    Items items;
    /// The inherited parameters that went into the text boxes. Where they differ, these items do not fit.
    TextParameters assumed;
    std::size_t weight = 2048; ///< Roughly, the bytes that it takes; even an empty one takes some.
};

} // namespace host
