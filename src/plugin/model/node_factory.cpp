#include "plugin/model/node_factory.h"

#include "plugin/model/array_nodes.h"
#include "plugin/model/document_nodes.h"
#include "plugin/model/scalar_nodes.h"
#include "plugin/model/xobject_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"

namespace {

QString KeyOf(const CPDFNodeCos* node)
{
    return node != nullptr ? node->GetName() : QString();
}

bool IsDeclaredXObject(CosObj stream, const CPDFNodeCos* parent)
{
    const QString subtype = GetDictName(stream, "Subtype");
    return (subtype == u"Form" || subtype == u"Image")
           && (KeyOf(parent) == u"XObject" || GetDictName(stream, "Type") == u"XObject");
}

/// Whether the node is an annotation's appearance dictionary, or one of the sets of states in such a dictionary.
bool HoldsAppearances(const CPDFNodeCos* node)
{
    if (node == nullptr)
        return false;
    const QString& key = node->GetName();
    if (key == u"AP")
        return ExactCast<CPDFNodeAnnot>(node->GetParent()) != nullptr;
    return (key == u"N" || key == u"D" || key == u"R") && KeyOf(node->GetParent()) == u"AP";
}

std::unique_ptr<CPDFNodeCos> ConstructNode(CosObj object, CPDFNodeCos* parent, const QString& key)
{
    switch (Cos::TypeOf(object)) {
    case CosType::Null: return std::make_unique<CPDFNodeNull>(object, parent, key);
    case CosType::Integer: return std::make_unique<CPDFNodeInteger>(object, parent, key);
    case CosType::Fixed: return std::make_unique<CPDFNodeFixed>(object, parent, key);
    case CosType::Boolean: return std::make_unique<CPDFNodeBool>(object, parent, key);
    case CosType::Name: return std::make_unique<CPDFNodeName>(object, parent, key);
    case CosType::String: return std::make_unique<CPDFNodeString>(object, parent, key);
    case CosType::Dict: return CreateDictNode(object, parent, key);
    case CosType::Array: return std::make_unique<CPDFNodeArray>(object, parent, key);
    case CosType::Stream: return CreateStreamNode(object, parent, key);
    }
    return std::make_unique<CPDFNodeUnknown>(object, parent, key);
}

} // namespace

std::unique_ptr<CPDFNodeCos> CreateNode(CosDoc doc, CosObj object, CPDFNodeCos* parent, const QString& key)
{
    return FinishNode(doc, ConstructNode(ReadableOrNull(object, key), parent, key));
}

std::unique_ptr<CPDFNodeDict> CreateDictNode(CosObj dict, CPDFNodeCos* parent, const QString& key)
{
    const QString type = GetDictName(dict, "Type");
    if (type == u"Catalog")
        return std::make_unique<CPDFNodeCatalog>(dict, parent, key);
    if (type == u"Pages")
        return std::make_unique<CPDFNodePages>(dict, parent, key);
    if (type == u"Page")
        return std::make_unique<CPDFNodePage>(dict, parent, key);
    // A page's annotations need not carry a /Type.
    if (type == u"Annot" || (type.isEmpty() && KeyOf(parent) == u"Annots"))
        return std::make_unique<CPDFNodeAnnot>(dict, parent, key);
    return std::make_unique<CPDFNodeDict>(dict, parent, key);
}

std::unique_ptr<CPDFNodeStream> CreateStreamNode(CosObj stream, CPDFNodeCos* parent, const QString& key)
{
    const QString parentKey = KeyOf(parent);
    if (key == u"Contents" || ExactCast<CPDFNodeContentArray>(parent) != nullptr)
        return std::make_unique<CPDFNodeContentsStm>(stream, parent, key);
    if (IsDeclaredXObject(stream, parent) || HoldsAppearances(parent))
        return std::make_unique<CPDFNodeXObject>(stream, parent, key);
    if (parentKey == u"Pattern" || GetDictInt(stream, "PatternType") != 0)
        return std::make_unique<CPDFNodePattern>(stream, parent, key);
    if (parentKey == u"CharProcs")
        return std::make_unique<CPDFNodeCharProc>(stream, parent, key);
    if (parentKey == u"Thumb")
        return std::make_unique<CPDFNodeThumb>(stream, parent, key);
    return std::make_unique<CPDFNodeStream>(stream, parent, key);
}

std::unique_ptr<CPDFNodeCos> FinishNode(CosDoc doc, std::unique_ptr<CPDFNodeCos> node)
{
    node->SetCosDoc(doc);
    node->UpdateItemText();
    node->AddPlaceholderChild();
    return node;
}

CosObj ReadableOrNull(CosObj object, const QString& key)
{
    const std::optional<HostError> error = Attempt([&] { Cos::TypeOf(object); });
    if (!error)
        return object;
    AfxMessageBox(error->Text() + " for CosObj " + key, MessageIcon::Stop);
    return Cos::NewNull();
}
