#include "plugin/model/array_nodes.h"

#include "plugin/util/text.h"

namespace {

constexpr std::array kRectLabels = {"Left", "Bottom", "Right", "Top"};
constexpr std::array kMatrixLabels = {"a", "b", "c", "d", "dx", "dy"};

} // namespace

CPDFNodeCoordinates::CPDFNodeCoordinates(CosObj object, CPDFNodeCos* parent, const QString& key,
                                         std::span<const char* const> labels, Capabilities elementCapabilities)
    : CPDFNodeArray(object, parent, key), m_labels(labels), m_elementCapabilities(elementCapabilities)
{
    SetCapabilities(NODE_CAN_COPY | NODE_CAN_PASTE | NODE_CAN_DELETE);
}

QString CPDFNodeCoordinates::KeyOfElement(int index) const
{
    return index < std::ssize(m_labels) ? Format("[%d] %s", index, m_labels[index])
                                        : CPDFNodeArray::KeyOfElement(index);
}

std::unique_ptr<CPDFNodeCos> CPDFNodeCoordinates::MakeChild(CosObj value, const QString& key)
{
    std::unique_ptr<CPDFNodeCos> child = CPDFNodeArray::MakeChild(value, key);
    if (const std::optional<int> index = IndexOfKey(key); index && *index < std::ssize(m_labels))
        child->SetCapabilities(m_elementCapabilities);
    return child;
}

CPDFNodeRect::CPDFNodeRect(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCoordinates(object, parent, key, kRectLabels, NODE_CAN_COPY | NODE_CAN_MODIFY)
{
}

CPDFNodeMatrix::CPDFNodeMatrix(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeCoordinates(object, parent, key, kMatrixLabels, NODE_CAN_MODIFY)
{
}
