#pragma once

#include "host/pdf/mupdf.h"

#include <QPointF>
#include <QTransform>

#include <string>
#include <vector>

namespace host {

/// What stands before an operator, sorted by type: no operator needs to know more of its order.
struct Operands {
    /// A number in an array, and how much of `text` came before it.
    struct ArrayNumber {
        std::size_t textOffset;
        float value;
    };

    QPointF Point(std::size_t first) const { return {numbers[first], numbers[first + 1]}; }
    QTransform Matrix() const { return {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]}; }

    std::vector<float> numbers;
    std::string name; ///< The last one.
    std::string text; ///< All strings, joined.
    bool hasText = false;
    std::vector<ArrayNumber> arrayNumbers;
};

/// Cuts content into operations. The bytes must outlive it.
class OperationReader {
public:
    explicit OperationReader(std::string_view bytes);
    ~OperationReader();
    OperationReader(const OperationReader&) = delete;
    OperationReader& operator=(const OperationReader&) = delete;

    /// False at the end. An operator ends whatever array or dictionary was left open before it.
    bool Next();

    std::string_view Operator() const { return m_operator; }
    const Operands& GetOperands() const { return m_operands; }
    /// The operands as written, and the operator. Empty if they are too long or too deep for MuPDF's parser.
    std::string_view Source() const { return m_source; }

    std::string_view Unread() const;
    void Skip(std::size_t count);

private:
    void TakeOperand(pdf_token token);
    void TakeNumber(float value);

    StreamPtr m_stream;
    pdf_lexbuf m_token{};
    std::string m_operator;
    std::string_view m_source;
    Operands m_operands;
    int m_openArrays = 0;
    int m_openDictionaries = 0;
};

/// A stream that borrows the bytes.
StreamPtr OpenMemory(std::string_view bytes);

} // namespace host
