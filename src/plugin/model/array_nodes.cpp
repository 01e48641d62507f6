/*
 * Specialises array nodes whose elements have a fixed meaning. Rectangles and matrices share
 * CPDFNodeCoordinates, which labels the leading elements and sets their capabilities, and leaves
 * further elements to CPDFNodeArray. A content array can be combined into a single form XObject
 * for another document.
 */
#include "plugin/model/array_nodes.h"

#include "plugin/model/cos_values.h"
#include "plugin/util/text.h"

namespace {

constexpr std::array kRectLabels = {"Left", "Bottom", "Right", "Top"};
constexpr std::array kMatrixLabels = {"a", "b", "c", "d", "dx", "dy"};

/// None when it is more than can be held.
std::optional<QByteArray> JoinStreams(CosObj array)
{
    // The length is given because the first character is a NUL, at which the text would otherwise
    // end. These six are PDF's white-space characters.
    constexpr std::string_view kWhiteSpace{"\0\t\n\f\r ", 6};

    QByteArray joined;
    // Elements that are not streams are skipped, and the first stream that cannot be read whole
    // ends the loop. An array without streams gives empty content, which is not a failure.
    const bool whole = ForEachEntry(array, [&](CosObj element, CosObj) {
        if (!IsA(element, CosType::Stream))
            return true;
        // The last operator of one stream must not fuse with the first of the next.
        if (!joined.isEmpty() && kWhiteSpace.find(joined.back()) == std::string_view::npos)
            joined += '\n';
        return ReadStreamData(element, joined) == DataState::Whole;
    });
    return whole ? std::optional(joined) : std::nullopt;
}

} // namespace

CPDFNodeCoordinates::CPDFNodeCoordinates(CosObj object, CPDFNodeCos* parent, const QString& key,
                                         std::span<const char* const> labels, Capabilities elementCapabilities)
    : CPDFNodeArray(object, parent, key), m_labels(labels), m_elementCapabilities(elementCapabilities)
{
    // These hold for the array as a whole; labelled elements get their own set in MakeChild.
    SetCapabilities(NODE_CAN_COPY | NODE_CAN_PASTE | NODE_CAN_DELETE);
}

QString CPDFNodeCoordinates::KeyOfElement(int index) const
{
    // In a rectangle, index 2 gives "[2] Right", while index 4 has no label and is named as in a
    // plain array.
    return index < std::ssize(m_labels) ? Format("[%d] %s", index, m_labels[index])
                                        : CPDFNodeArray::KeyOfElement(index);
}

QString CPDFNodeCoordinates::KeyInMessage(const QString& key) const
{
    const std::optional<int> index = IndexOfKey(key);
    return index && *index < std::ssize(m_labels) ? key + ':' : key;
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

TempCosObj CPDFNodeContentArray::BuildCombinedForm(CosDoc target) const
{
    // Joined before anything is created, so that a failure leaves the target document untouched.
    const std::optional<QByteArray> content = JoinStreams(GetCosObj());
    if (!content)
        return {};

    const CosObj page = GetParent() != nullptr ? GetParent()->GetCosObj() : CosObj();
    // The source objects may belong to another document, so they are copied into the target, along
    // with what they refer to.
    const auto copied = [target](CosObj value) { return Cos::Copy(value, target, CopyDepth::CopyIndirect); };
    const CosObj attributes = Cos::NewDict(target, Placement::Direct, 0);
    PutEntry(attributes, "Type", NewDirectName(target, "XObject"));
    PutEntry(attributes, "Subtype", NewDirectName(target, "Form"));
    // With an identity matrix and the page's own box, the form's coordinates are those of the
    // page, and the content keeps its position.
    PutEntry(attributes, "Matrix", NewIdentityMatrix(target));
    // A page may inherit its resources from a node above it in the page tree, so its own
    // dictionary is not enough.
    if (const CosObj resources = InheritedPageEntry(page, "Resources"); !IsNull(resources))
        PutEntry(attributes, "Resources", copied(resources));
    PutEntry(attributes, "BBox", copied(PageBoxOf(page, target)));

    const OwnedStream source(AcroSupport::OpenMemoryStream(BytesOf(*content)));
    // The attributes name no filter, so the joined bytes go into the stream just as they are.
    return TempCosObj(Cos::NewStream(target, source.get(), SourceData::Encoded, attributes, Cos::NewNull()));
}
