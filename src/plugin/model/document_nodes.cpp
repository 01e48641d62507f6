/*
 * Gives the catalog, the page tree, pages and annotations their own labels and info text on top of
 * the plain dictionary node. CPDFUIObj puts the info text together from virtual parts, so a
 * subclass changes the whole by overriding one part. When children are built, MakeChild picks a
 * special node class by key and COS type and leaves other entries to the base class. Pages are
 * found in both directions: a page tree node walks down by page counts, and an annotation asks its
 * /P entry and then walks up its ancestors.
 */
#include "plugin/model/document_nodes.h"

#include "plugin/model/array_nodes.h"
#include "plugin/model/page_tree.h"
#include "plugin/model/scalar_nodes.h"
#include "plugin/model/xobject_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/util/text.h"

#include <QHash>

namespace {

constexpr qsizetype kAnnotShortValueLength = 17;

bool IsPageBox(const QString& key)
{
    return key == u"MediaBox" || key == u"CropBox" || key == u"BleedBox" || key == u"TrimBox" || key == u"ArtBox";
}

QString NameOfFieldType(const QString& type)
{
    // A type outside the table is shown as it stands, and an empty one stays empty.
    static const QHash<QString, QString> names{
        {"Tx", "Text"}, {"Ch", "Choice"}, {"Btn", "Button"}, {"Sig", "Signature"}};
    return names.value(type, type);
}

} // namespace

CPDFUIObj::CPDFUIObj(CosObj object, CPDFNodeCos* parent, const QString& key, NodeImage image, Capabilities extra)
    : CPDFNodeDict(object, parent, key, image, kCapabilities | extra)
{
}

QString CPDFUIObj::GetTypeLabel() const
{
    static const QHash<QString, QString> labels{
        {"Pages", "Page List"}, {"Page", "Document Page"}, {"Annot", "Annotation"}, {"Catalog", "Document Catalog"}};
    // The label follows the /Type entry, not the class of the node. An annotation that leaves out
    // /Type, which PDF allows, therefore reads "Unknown Type".
    return labels.value(GetEntryName("Type"), "Unknown Type");
}

QString CPDFUIObj::GetInfoHeader() const
{
    return Format("Type: %s\r\n", GetTypeLabel());
}

QString CPDFUIObj::GetInfoText() const
{
    // The first call is virtual and brings in what a subclass adds, such as the subtype of an
    // annotation. The second is qualified to reach the general header of the root class; a virtual
    // call there would print the type lines twice.
    return GetInfoHeader() + "    " + IndentLines(CPDFNodeCos::GetInfoHeader(), "    ") + "\r\n" + GetShortValue()
           + IndentLines(GetValueText(), ChildIndent());
}

CPDFNodeCatalog::CPDFNodeCatalog(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFUIObj(object, parent, key, NODE_IMAGE_CATALOG)
{
}

QString CPDFNodeCatalog::GetLabel(bool /*withType*/) const
{
    return IsNull(GetCosObj()) ? "NULL" : Format("Document Catalog (%s)", GetShortValue());
}

QString CPDFNodeCatalog::GetValueText() const
{
    QString text = "NULL";
    // The text is assigned only when the whole value has been read, so after a host error "NULL"
    // stands and not half a value.
    AlertOnError([&] { text = CPDFUIObj::GetValueText(); });
    return text;
}

CPDFNodePage::CPDFNodePage(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFUIObj(object, parent, key, NODE_IMAGE_PAGE, NODE_CAN_NAVIGATE)
{
}

QString CPDFNodePage::GetLabel(bool withType) const
{
    if (IsNull(GetCosObj()))
        return "NULL";
    const QString text = Format("Page#%d", GetPageNumberOfDict(GetCosObj()));
    return withType ? Format("(%s) %s", MarkedTypeLabel(), text) : text;
}

std::unique_ptr<CPDFNodeCos> CPDFNodePage::MakeChild(CosObj value, const QString& key)
{
    const CosType type = Cos::TypeOf(value);
    // Key and type are both checked, because a damaged file can hold anything under a known key.
    if (type == CosType::Array && IsPageBox(key))
        return MakeChildAs<CPDFNodeRect>(value, key);
    // A single stream under /Contents goes on to the base class; only an array has parts to
    // combine.
    if (type == CosType::Array && key == u"Contents")
        return MakeChildAs<CPDFNodeContentArray>(value, key);
    if (type == CosType::Stream && key == u"Thumb")
        return MakeChildAs<CPDFNodePageThumb>(value, key);
    return CPDFUIObj::MakeChild(value, key);
}

CPDFNodePages::CPDFNodePages(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFUIObj(object, parent, key, NODE_IMAGE_PAGES)
{
}

QString CPDFNodePages::GetLabel(bool withType) const
{
    if (IsNull(GetCosObj()))
        return "NULL";
    // This is what the dictionary states in /Count; the kids are not counted here.
    const QString text = Format("%d Pages", GetEntryInt("Count"));
    return withType ? Format("(%s) %s", GetTypeLabel(), text) : text;
}

// A cycle ends at the node that repeats an ancestor, which shows no kids.
CPDFNodePage* CPDFNodePages::FindPageChild(int first, int wanted)
{
    // The number of pages still to pass before the wanted one, taken in 64 bits so that the
    // subtraction cannot overflow. For page 5 from first page 0, with kids of 3, 1 and 4 pages, it
    // goes from 5 to 2 to 1; 1 is less than 4, so the third kid holds the page, and the search
    // goes on inside it with 1.
    std::int64_t toSkip = std::int64_t{wanted} - first;
    const auto kidHoldingPage = [&](CPDFNodePages& pages) -> CPDFNodeCos* {
        auto* const kids = ExactCast<CPDFNodeArray>(pages.GetChild("Kids"));
        if (kids == nullptr || !kids->EnsureChildren())
            return nullptr;
        for (CPDFNodeCos* const kid : kids->Children()) {
            const int count = CountPages(kid->GetCosObj());
            // The number to skip is never negative here, so a kid that counts 0 pages is passed
            // over.
            if (toSkip < count)
                return kid;
            toSkip -= count;
        }
        return nullptr;
    };

    // A page before this node's first one cannot be below it, so the search ends at once with
    // null.
    CPDFNodeCos* node = toSkip >= 0 ? this : nullptr;
    // Goes down one level a turn. The lambda changes the shared toSkip, so each level starts with
    // what the level above left over. The loop ends at a page, at null or at a node of another
    // class, and the last two give null.
    while (auto* const pages = ExactCast<CPDFNodePages>(node))
        node = kidHoldingPage(*pages);
    return ExactCast<CPDFNodePage>(node);
}

CPDFNodeAnnot::CPDFNodeAnnot(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFUIObj(object, parent, key, NODE_IMAGE_ANNOT, NODE_CAN_NAVIGATE | NODE_CAN_HIGHLIGHT)
{
}

QString CPDFNodeAnnot::GetLabel(bool withType) const
{
    if (IsNull(GetCosObj()))
        return "NULL";

    QString subtype = GetEntryName("Subtype");
    if (subtype.isEmpty())
        subtype = "No Subtype";
    if (withType)
        return Format("(%s:%s) %s", MarkedTypeLabel(), subtype, GetShortValue());
    // A widget is told by its field. With /FT /Tx and /T (City) the label starts with
    // "(Text:City)".
    if (subtype == u"Widget")
        return Format("(%s:%s) %s", NameOfFieldType(GetEntryName("FT")), GetEntryText("T"), GetShortValue());
    return Format("(%s) %s", subtype, GetShortValue());
}

QString CPDFNodeAnnot::GetShortValue() const
{
    const QString contents = GetEntryText("Contents");
    // The limit holds for both sources, the note's own text and the dictionary's short value.
    return Elided(contents.isEmpty() ? CPDFUIObj::GetShortValue() : contents, kAnnotShortValueLength);
}

QString CPDFNodeAnnot::GetValueText() const
{
    const QString contents = GetEntryText("Contents");
    return contents.isEmpty() ? AttemptOr("NULL", [this] { return CPDFUIObj::GetValueText(); }) : contents;
}

QString CPDFNodeAnnot::GetInfoHeader() const
{
    return Format("Type: %s\r\nSubType: %s\r\n", GetTypeLabel(), GetEntryName("Subtype"));
}

std::optional<FixedRect> CPDFNodeAnnot::GetAnnotRect() const
{
    return AttemptOr(std::nullopt,
                     [this] { return std::optional(PDModel::AnnotRect(PDModel::AnnotFromCosObj(GetCosObj()))); });
}

int CPDFNodeAnnot::GetPageNumber() const
{
    // /P is optional and may point to something that is no page of the document, so a negative
    // index leads on to the ancestors. The index counts from 0 and the answer from 1: index 4
    // gives page 5.
    if (const CosObj page = EntryOf(GetCosObj(), "P"); IsA(page, CosType::Dict)) {
        if (const int index = PDModel::IndexOfPage(page); index >= 0)
            return index + 1;
    }
    // This depends on the way the tree reached the annotation. One reached through the form
    // fields, for example, may have no page above it, and the answer is then -1.
    for (CPDFNodeCos* node = GetParent(); node != nullptr; node = node->GetParent()) {
        if (ExactCast<CPDFNodePage>(node) != nullptr)
            return GetPageNumberOfDict(node->GetCosObj());
    }
    return -1;
}

std::unique_ptr<CPDFNodeCos> CPDFNodeAnnot::MakeChild(CosObj value, const QString& key)
{
    if (key == u"Rect" && IsA(value, CosType::Array))
        return MakeChildAs<CPDFNodeRect>(value, key);
    // CPDFNodeAnnotFlags::Edit reads its object with Cos::IntegerValue, so no other type may
    // become such a node.
    if (key == u"F" && IsA(value, CosType::Integer))
        return MakeChildAs<CPDFNodeAnnotFlags>(value, key);
    return CPDFUIObj::MakeChild(value, key);
}
