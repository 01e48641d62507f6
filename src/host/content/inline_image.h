#pragma once

#include "host/content/items.h"

namespace host {

class OperationReader;
class Resources;

/// Reads the inline images of one content.
class InlineImageReader {
public:
    InlineImageReader(OperationReader& reader, const Resources& resources) : m_reader(reader), m_resources(resources) {}

    /// For the operator ID, whose operands are the dictionary. Moves the reader past the data, and answers
    /// null when the dictionary cannot be made out.
    std::unique_ptr<Image> Read();

private:
    ObjPtr ParseDictionary() const;
    std::optional<std::size_t> LengthOfData(const Image& image, int components, std::string_view data);
    std::optional<std::size_t> LengthByDecoding(pdf_obj* dictionary, std::string_view data);

    OperationReader& m_reader;
    const Resources& m_resources;
    std::int64_t m_decodingBudget = 256 << 20; ///< In bytes, for all the images together.
};

} // namespace host
