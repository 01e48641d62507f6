/*
 * Holds what the nodes of all COS objects share: the object with its number, what the user may do
 * with it, the texts of its row and the building of its children. The constructor and SetCosObj
 * both take an object over through AdoptObject, which also decides whether the node repeats an
 * ancestor. BuildChildren works off a list of nodes and leaves the matching of children to the
 * ReconcileChildren of the derived class. A new value is stored by the parent first and only then
 * shown by the node.
 */
#include "plugin/model/cos_node.h"

#include "plugin/model/cos_values.h"
#include "plugin/model/page_tree.h"
#include "plugin/model/scalar_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/text.h"

#include <QLocale>
#include <QStringBuilder>

namespace {

constexpr qsizetype kShortValueLength = 50;

QString NameOfType(CosType type)
{
    switch (type) {
    case CosType::Null: return QStringLiteral("Null");
    case CosType::Integer: return QStringLiteral("Integer");
    case CosType::Fixed: return QStringLiteral("Fixed");
    case CosType::Boolean: return QStringLiteral("Boolean");
    case CosType::Name: return QStringLiteral("Name");
    case CosType::String: return QStringLiteral("String");
    case CosType::Dict: return QStringLiteral("Dictionary");
    case CosType::Array: return QStringLiteral("Array");
    case CosType::Stream: return QStringLiteral("Stream");
    }
    return "Unknown";
}

bool IsContainer(CosType type)
{
    return type == CosType::Dict || type == CosType::Array || type == CosType::Stream;
}

/// Streams and the parts of a document's structure are always indirect, and need no mark to say so.
bool TakesOverlay(NodeImage image)
{
    // Depends on the order of the NodeImage values: an image placed before NODE_IMAGE_STREAM gets
    // the overlay when its object is indirect.
    return image < NODE_IMAGE_STREAM;
}

} // namespace

QString CPDFNodeCos::MaxDepthText()
{
    // The fixed locale keeps the grouping of the digits independent of the user's settings.
    return QLocale(QLocale::English).toString(kMaxDepth) + " levels below the Document Catalog";
}

CPDFNodeCos::CPDFNodeCos(CosObj object, CPDFNodeCos* parent, QString key, NodeImage image, Capabilities capabilities)
    : CMVNode(parent, std::move(key)), m_cosType(Cos::TypeOf(object)), m_capabilities(capabilities)
{
    if (parent != nullptr) {
        m_depth = parent->m_depth + 1;
        // A parent at a depth of 0, 64, 128 and so on is itself the checkpoint; any other passes
        // on its own. Nodes at depths 65 to 128 thus point to the one at 64, and a node at 129 to
        // the one at 128.
        m_checkpointAbove = parent->m_depth % kSegmentLength == 0 ? parent : parent->m_checkpointAbove;
    }
    AdoptObject(object, image);
}

void CPDFNodeCos::AdoptObject(CosObj object, NodeImage image)
{
    // Comes first, because IsIndirect, used twice below, reads this number.
    m_objectNumber = Cos::ObjectNumber(object);
    m_cosObj = object;
    SetIcon(image, IsIndirect() && TakesOverlay(image) ? NODE_OVERLAY_INDIRECT : NODE_OVERLAY_NONE);

    // Every cycle passes through an indirect object.
    const CPDFNodeCos* const parent = GetParent();
    // The key "Parent" is enough for any container, direct or not. Under another key only an
    // indirect object is looked up among the ancestors. Scalars are never marked, as they have no
    // children to follow.
    m_ancestorRef = IsContainer(m_cosType) && parent != nullptr
                    && (GetName() == u"Parent" || (IsIndirect() && parent->IsAncestorObject(object)));
}

void CPDFNodeCos::SetCosObj(CosObj object)
{
    // The children of another object are of no use, unless they are in view: those are reconciled.
    const bool outdated = m_childrenBuilt && !Shows(object) && !IsExpanded();
    const bool wasAncestorRef = m_ancestorRef;
    if (Cos::ObjectNumber(object) != m_objectNumber)
        NoteRenumbering();
    // Replaces the object, the number and the ancestor flag, so whatever is compared with the old
    // ones has to be worked out above.
    AdoptObject(object, GetImage());
    // Only the flag is cleared. The old child nodes stay until the next build, which deletes them
    // and starts anew.
    if (outdated || m_ancestorRef != wasAncestorRef)
        m_childrenBuilt = false;
}

bool CPDFNodeCos::Shows(CosObj object) const
{
    return AttemptOr(false, [&] { return Cos::Equal(m_cosObj, object); });
}

CosDoc CPDFNodeCos::GetCosDoc() const
{
    // A document given by SetCosDoc takes precedence over the one the object belongs to.
    return m_cosDoc != CosDoc::None ? m_cosDoc : Cos::DocOf(m_cosObj);
}

bool CPDFNodeCos::ValidateChild(CPDFNodeCos& /*child*/)
{
    return false;
}

bool CPDFNodeCos::IsGranted(Capabilities capability) const
{
    // A capability must be in both the permission word and the node's own set. When several bits
    // are asked for, one that passes is enough.
    return (g_allowMask & m_capabilities & capability) != 0;
}

bool CPDFNodeCos::IsGrantedOrAllAllowed(Capabilities capability) const
{
    // NODE_ALLOW_ALL overrides the node's own set, even an empty one. It does not lift the bar on
    // references to ancestors, which the callers test separately.
    return (g_allowMask & NODE_ALLOW_ALL) != 0 || IsGranted(capability);
}

bool CPDFNodeCos::CanAdd() const
{
    return !IsLeaf() && !m_ancestorRef && IsGrantedOrAllAllowed(NODE_CAN_ADD);
}

bool CPDFNodeCos::CanModify() const
{
    return !m_ancestorRef && IsGrantedOrAllAllowed(NODE_CAN_MODIFY);
}

bool CPDFNodeCos::CanDelete() const
{
    return !m_ancestorRef && IsGrantedOrAllAllowed(NODE_CAN_DELETE);
}

bool CPDFNodeCos::CanDraw() const
{
    // NODE_ALLOW_ALL does not count here or for navigation: both need the node's own capability.
    return IsGranted(NODE_CAN_DRAW);
}

bool CPDFNodeCos::CanNavigate() const
{
    return IsGranted(NODE_CAN_NAVIGATE);
}

bool CPDFNodeCos::CanHighlight() const
{
    return IsGrantedOrAllAllowed(NODE_CAN_HIGHLIGHT);
}

bool CPDFNodeCos::CanCopy() const
{
    return IsGrantedOrAllAllowed(NODE_CAN_COPY);
}

bool CPDFNodeCos::CanPaste() const
{
    return IsGrantedOrAllAllowed(NODE_CAN_PASTE);
}

QString CPDFNodeCos::GetNodeClassName() const
{
    return "Unknown";
}

QString CPDFNodeCos::GetTypeLabel() const
{
    return NameOfType(m_cosType);
}

QString CPDFNodeCos::MarkedTypeLabel() const
{
    return IsIndirect() ? "I:" + GetTypeLabel() : GetTypeLabel();
}

QString CPDFNodeCos::GetLabel(bool /*withType*/) const
{
    // Pieces, not arg(): every row's text is made of labels.
    return u'(' % MarkedTypeLabel() % u") " % GetShortValue();
}

QString CPDFNodeCos::Elided(QString text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // The text is longer than the length, so this index exists. When the cut at 50 would split a
    // surrogate pair at 49 and 50, the text ends at 49 instead, and no half character is left
    // over.
    return text.left(text[length].isLowSurrogate() ? length - 1 : length) + "...";
}

QString CPDFNodeCos::GetShortValue() const
{
    QString value = GetValueText();
    const auto lineEnd = std::find_if(value.cbegin(), value.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    // Keeps the first line: "ab\r\ncd" becomes "ab". A value that starts with a line break is left
    // whole, as its first line would be empty.
    if (lineEnd != value.cbegin() && lineEnd != value.cend())
        value.truncate(lineEnd - value.cbegin());
    return Elided(std::move(value), kShortValueLength);
}

QString CPDFNodeCos::GetValueText() const
{
    return "No Value";
}

QString CPDFNodeCos::GetInfoHeader() const
{
    QString header = Format("Cos Type: %s", NameOfType(m_cosType));
    if (IsIndirect()) {
        header += Format("\r\nIndirect Object:\r\n    ID: %d\r\n    Generation: %d", m_objectNumber,
                         Cos::Generation(m_cosObj));
    }
    return header;
}

QString CPDFNodeCos::GetInfoText() const
{
    return GetInfoHeader() + "\r\n\r\nValue = " + GetValueText();
}

QString CPDFNodeCos::GetLabelOrNull(bool withType) const
{
    return AttemptOr(QStringLiteral("NULL"), [&] { return GetLabel(withType); });
}

QString CPDFNodeCos::GetItemText() const
{
    const QString label = GetLabelOrNull(false);
    return GetName().isEmpty() ? label : GetName() % u" = " % label;
}

void CPDFNodeCos::UpdateItemText()
{
    SetItemText(GetItemText());
}

bool CPDFNodeCos::BuildChildren(bool force)
{
    if (IsLeaf())
        return false;

    const PageNumberingScope numbering;
    // Serves as a stack in place of recursion. Only this node can be forced; those below are
    // always brought in line without force.
    std::vector<CPDFNodeCos*> pending;
    BuildOwnChildren(force, pending);
    while (!pending.empty()) {
        CPDFNodeCos* const node = pending.back();
        // Taken off before the call, which may append to the same vector.
        pending.pop_back();
        node->BuildOwnChildren(false, pending);
    }
    return m_childrenBuilt;
}

/// Adds the children that want reconciling in turn to the pending ones, so that depth costs no stack.
void CPDFNodeCos::BuildOwnChildren(bool force, std::vector<CPDFNodeCos*>& pending)
{
    // A forced or first build goes ahead even when the current scope has already seen this node
    // reconciled.
    const bool anew = force || !m_childrenBuilt;
    if (!anew && IsKnownReconciled())
        return; // With the expanded ones below, or they were reconciled when they were expanded.
    m_reconciledInScope = SteadyDocumentScope::Current();
    if (anew) {
        // Cleared before the work starts: should ReconcileChildren raise, the node still counts as
        // not built, and the next call begins afresh.
        m_childrenBuilt = false;
        DeleteChildrenFrom(0);
    }
    // Following such an object would unfold the same levels without end. When the node is already
    // built, its marker is there and nothing needs doing.
    if (m_ancestorRef) {
        if (anew)
            AddMarkerChild("Reference to Ancestor Object");
        m_childrenBuilt = true;
        return;
    }
    // A container at 9,999 still gets its children; those at 10,000 get the marker instead of
    // their own.
    if (m_depth >= kMaxDepth) {
        if (anew) {
            CPDFNodeUnknown& marker = AddMarkerChild("Deeper Levels Not Shown");
            marker.SetCapabilities(0);
            marker.SetExplanation("The tree window shows " + MaxDepthText() + '.');
        }
        m_childrenBuilt = true;
        return;
    }

    const ChildUpdateBatch batch(*this);
    // When the walk over the entries broke off, this is false, and the next EnsureChildren builds
    // again from nothing.
    m_childrenBuilt = ReconcileChildren();
    // After a build from nothing every child is new, so there are no expanded ones to follow.
    if (!anew)
        std::ranges::transform(ExpandedChildren(), std::back_inserter(pending), Downcast);
}

void CPDFNodeCos::AddPlaceholderChild()
{
    // Children left over from an earlier object already make the row expandable, so the
    // placeholder is added only when there are none.
    if (!IsLeaf() && !m_childrenBuilt && GetChildCount() == 0)
        AddRowlessChild(MakeMarker(QStringLiteral("PLACEHOLDER")));
}

std::unique_ptr<CPDFNodeUnknown> CPDFNodeCos::MakeMarker(const QString& key)
{
    auto marker = std::make_unique<CPDFNodeUnknown>(CosObj{}, this, key);
    marker->UpdateItemText();
    return marker;
}

CPDFNodeUnknown& CPDFNodeCos::AddMarkerChild(const QString& key)
{
    std::unique_ptr<CPDFNodeUnknown> marker = MakeMarker(key);
    // Taken before the move, which hands over the pointer but leaves the node where it is.
    CPDFNodeUnknown& added = *marker;
    AddChild(std::move(marker));
    return added;
}

CPDFNodeCos* CPDFNodeCos::FindChild(const QString& /*key*/)
{
    return nullptr;
}

CPDFNodeCos* CPDFNodeCos::GetChild(const QString& key)
{
    EnsureChildren();
    return FindChild(key);
}

bool CPDFNodeCos::ReplaceChildValue(const QString& /*key*/, CosObj /*value*/)
{
    return false;
}

bool CPDFNodeCos::RemoveChildValue(const CPDFNodeCos& /*child*/)
{
    return false;
}

bool CPDFNodeCos::ReplaceValue(CosObj value)
{
    // A root has no parent to store the value and just shows it. For any other node the document
    // comes first, so a refusal leaves the node unchanged.
    if (GetParent() != nullptr && !GetParent()->ReplaceChildValue(GetName(), value)) {
        AfxMessageBox("The new value could not be stored in the document.", MessageIcon::Stop);
        return false;
    }
    SetCosObj(value);
    UpdateItemText();
    return true;
}

bool CPDFNodeCos::AddPlaceholders(CosObj container, int count)
{
    const CosType type = Cos::TypeOf(container);
    if (count > kMaxPlaceholders || (type != CosType::Dict && type != CosType::Array))
        return false;
    // The callback stops at the first entry, so the walk runs to its end only when there is none.
    if (const bool isEmpty = ForEachEntry(container, [](CosObj, CosObj) { return false; }); !isEmpty)
        return false;

    for (int i = 0; i < count; ++i) {
        // The numbers make the keys distinct, as a repeated key would overwrite the entry before.
        // A count of 3 gives Placeholder0 to Placeholder2, or the array positions 0 to 2.
        if (type == CosType::Dict)
            Cos::DictPut(container, AtomOf(Format("Placeholder%d", i)), Cos::NewNull());
        else
            Cos::ArrayPut(container, i, Cos::NewNull());
    }
    return true;
}

bool CPDFNodeCos::Draw(QPainter& /*painter*/)
{
    return false;
}

int CPDFNodeCos::GetEntryInt(std::string_view key) const
{
    return GetDictInt(m_cosObj, key);
}

QString CPDFNodeCos::GetEntryName(std::string_view key) const
{
    return GetDictName(m_cosObj, key);
}

QString CPDFNodeCos::GetEntryText(std::string_view key) const
{
    QString text;
    const bool read = AlertOnError([&] {
        if (const CosObj value = EntryOf(m_cosObj, key); IsA(value, CosType::String))
            text = GetCosStringText(value).text;
    });
    // An absent entry or one of another type still counts as read and gives an empty text; "NULL"
    // stands for a host error.
    return read ? text : "NULL";
}
