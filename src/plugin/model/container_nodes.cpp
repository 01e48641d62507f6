/*
 * Builds the child nodes of dictionaries and arrays and keeps them in step with the object.
 * Reconciling walks the entries, passes each child that has a counterpart to UpdateChild, and
 * collects new nodes to append them together at the end. It stops at kMaxShownEntries and lets a
 * marker row stand for the rest. Dictionaries match children by key and arrays by position, so the
 * name of an array's child must agree with its index. Replacing or removing a value changes only
 * the object; the nodes follow in a separate step.
 */
#include "plugin/model/container_nodes.h"

#include "plugin/model/page_tree.h"
#include "plugin/model/scalar_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/text.h"

#include <QHash>

namespace {

/// Replacing a row costs the widget time in proportion to all its siblings. An array with more changes than this
/// has shifted, and its remaining children are made anew in one go.
constexpr int kMaxReplacedElements = 100;

QString LeftOutText(int count)
{
    return Format("%d More Entries Not Shown", count);
}

} // namespace

QString CPDFNodeContainer::GetShortValue() const
{
    return IsNull(GetCosObj()) ? "NULL" : Format("%d Entries", CountEntries());
}

QString CPDFNodeContainer::GetValueText() const
{
    // The qualified call keeps to this class's short value, even where a derived class overrides
    // it.
    if (!AreChildrenBuilt() || IsNull(GetCosObj()))
        return CPDFNodeContainer::GetShortValue();

    const PageNumberingScope numbering;
    QString text;
    // Appended piece by piece: a container shows up to a hundred thousand children. Labels are cut short, and the
    // keys together are no longer than the file that spells them.
    for (const CPDFNodeCos* const child : Children() | std::views::take(CountShownChildren()))
        text.append(u"\r\n").append(child->GetName()).append(u" = ").append(child->GetLabelOrNull(true));
    if (IsCut())
        text += "\r\n" + LeftOutText(m_leftOut);
    return text;
}

QString CPDFNodeContainer::GetInfoText() const
{
    return GetInfoHeader() + "\r\n" + GetShortValue() + ":" + IndentLines(GetValueText(), ChildIndent());
}

bool CPDFNodeContainer::IsLeftOutMarker(const CPDFNodeCos& child) const
{
    return &child == m_leftOutMarker.Get();
}

void CPDFNodeContainer::TakeLeftOutMarker()
{
    // The marker is the last child, so deleting from its index takes nothing else. The member is
    // emptied first, and IsCut is already false while the row goes.
    if (const CPDFNodeCos* const marker = std::exchange(m_leftOutMarker, {}))
        DeleteChildrenFrom(GetChildIndex(marker));
    m_leftOut = 0;
}

void CPDFNodeContainer::MarkLeftOut(int shown)
{
    // CountEntries covers the whole object, also past the point where reconciling stopped. With
    // 100,250 entries and 100,000 shown, 250 are left out. At zero or below no marker is made, and
    // IsCut stays false.
    m_leftOut = CountEntries() - shown;
    if (m_leftOut <= 0)
        return;
    CPDFNodeUnknown& marker = AddMarkerChild(LeftOutText(m_leftOut));
    marker.SetCapabilities(0);
    marker.SetExplanation(Format("The tree shows the first %d of the %d entries.", shown, shown + m_leftOut));
    m_leftOutMarker = &marker;
}

std::unique_ptr<CPDFNodeCos> CPDFNodeContainer::MakeChild(CosObj value, const QString& key)
{
    return CreateNode(GetCosDoc(), value, this, key);
}

bool CPDFNodeContainer::UpdateChild(int index, CosObj value)
{
    // The index must be that of an existing child, for the pointer is not checked.
    CPDFNodeCos& child = *GetChildAt(index);
    const bool sameType = child.IsSameCosType(value);
    // A leaf of the same type is kept whatever its value, and so is a container that still shows
    // the same object. Otherwise a candidate is made only to learn which class the value calls
    // for. It is dropped when the class is the child's own, which keeps the old node with its
    // place in the tree.
    if (!sameType || (!child.IsLeaf() && !child.Shows(value))) {
        // Another object may call for another class, even when it is of the same type.
        std::unique_ptr<CPDFNodeCos> candidate = MakeChild(value, child.GetName());
        if (const CPDFNodeCos& made = *candidate; !sameType || typeid(made) != typeid(child)) {
            ReplaceChild(index, std::move(candidate));
            return true;
        }
    }
    // The object comes first, since the row's text is made from it. Taking another object may also
    // mark the children as not built, and the placeholder then keeps a childless row expandable.
    child.SetCosObj(value);
    child.UpdateItemText();
    child.AddPlaceholderChild();
    return false;
}

CPDFNodeDict::CPDFNodeDict(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeDict(object, parent, key, NODE_IMAGE_DICT, kCapabilities)
{
}

CPDFNodeDict::CPDFNodeDict(CosObj object, CPDFNodeCos* parent, const QString& key, NodeImage image,
                           Capabilities capabilities)
    : CPDFNodeContainer(object, parent, key, image, capabilities)
{
}

int CPDFNodeDict::CountEntries() const
{
    // The entries are counted by a walk, so each call costs time in proportion to the size of the
    // dictionary.
    int count = 0;
    ForEachEntry(GetCosObj(), [&](CosObj, CosObj) { ++count; });
    return count;
}

bool CPDFNodeDict::ReconcileChildren()
{
    // Must come before the children are counted, or the marker would pass for an entry.
    TakeLeftOutMarker();
    const int oldCount = GetChildCount();
    // Mostly the entries are as they were, in the same order; the keys are looked up only once one is not.
    int inOrder = 0;
    // Filled at the first key that is out of order. Say the children are A, B, C and the entries
    // now A, C, B: A matches at 0, C does not match B, and from then on C is found at 2 and B at 1
    // by the table.
    QHash<QString, int> indexOfKey;
    const auto indexOf = [&](const QString& key) {
        if (inOrder >= 0 && inOrder < oldCount && GetChildAt(inOrder)->GetName() == key)
            return inOrder++;
        // Setting -1 ends the comparison in order for good, and also sees to it that the table is
        // filled only once.
        if (std::exchange(inOrder, -1) >= 0) {
            indexOfKey.reserve(oldCount);
            // Backwards, because a later insert overwrites an earlier one: of two children with
            // the same name the first is found.
            for (int index = oldCount - 1; index >= 0; --index)
                indexOfKey.insert(GetChildAt(index)->GetName(), index);
        }
        return indexOfKey.value(key, -1);
    };

    // By old index. Nothing is deleted or appended during the walk, so these indexes and those in
    // the table stay right; UpdateChild may put in a new node, but at the same index.
    std::vector<bool> kept(oldCount);
    NodeList added;
    int shown = 0;
    const bool finished = ForEachEntry(GetCosObj(), [&](CosObj name, CosObj entry) {
        if (shown == kMaxShownEntries)
            return false;
        ++shown;
        const QString key = TextOf(Cos::NameValue(name));
        const CosObj value = ReadableOrNull(entry, key);
        if (const int index = indexOf(key); index >= 0) {
            UpdateChild(index, value);
            kept[index] = true;
        } else {
            added.push_back(MakeChild(value, key));
        }
        return true;
    });
    DeleteChildrenIf([&](int index) { return !kept[index]; });
    AppendChildren(std::move(added));
    MarkLeftOut(shown);
    // A walk that was ended at the limit counts as complete. One that broke off earlier returns
    // false, and the node then counts as not built.
    return finished || shown == kMaxShownEntries;
}

CPDFNodeCos* CPDFNodeDict::FindChild(const QString& key)
{
    // The marker's name is a message, not a key, so it is kept out of the search.
    const auto children = Children() | std::views::take(CountShownChildren());
    const auto found = std::ranges::find(children, key, &CMVNode::GetName);
    return found != children.end() ? *found : nullptr;
}

// A key that holds another object of the child's type keeps its child, which follows.
bool CPDFNodeDict::ValidateChild(CPDFNodeCos& child)
{
    // Set to true only as the last step, so a host error on the way leaves the child invalid.
    bool valid = false;
    AlertOnError([&] {
        const CosObj value = Cos::DictGet(GetCosObj(), AtomOf(child.GetName()));
        if (!child.IsSameCosType(value))
            return;
        if (!child.Shows(value))
            child.SetCosObj(value);
        valid = true;
    });
    return valid;
}

bool CPDFNodeDict::ReplaceChildValue(const QString& key, CosObj value)
{
    const Atom atom = AtomOf(key);
    // Only an entry that is already there is replaced; this never adds a key.
    if (!Cos::DictKnown(GetCosObj(), atom) || !IsA(Cos::DictGet(GetCosObj(), atom), Cos::TypeOf(value)))
        return false;
    Cos::DictPut(GetCosObj(), atom, value);
    return true;
}

bool CPDFNodeDict::RemoveChildValue(const CPDFNodeCos& child)
{
    // The marker is tested by itself because NODE_ALLOW_ALL makes CanDelete true even for a node
    // without capabilities.
    if (!child.CanDelete() || IsAncestorRef() || IsLeftOutMarker(child))
        return false;
    Cos::DictRemove(GetCosObj(), AtomOf(child.GetName()));
    return true;
}

CPDFNodeArray::CPDFNodeArray(CosObj object, CPDFNodeCos* parent, const QString& key)
    : CPDFNodeContainer(object, parent, key, NODE_IMAGE_ARRAY, kCapabilities)
{
}

int CPDFNodeArray::CountEntries() const
{
    return Cos::ArrayLength(GetCosObj());
}

QString CPDFNodeArray::KeyOfElement(int index) const
{
    return QLatin1StringView("[%1]").arg(QString::number(index));
}

std::optional<int> CPDFNodeArray::IndexOfKey(QStringView key)
{
    // For "[12] Left" the bracket is at 3 and the two characters from 1 on give 12. "[]" leaves an
    // empty text, which is no number, and "[-1]" is refused as negative.
    const qsizetype end = key.indexOf(u']');
    if (!key.startsWith(u'[') || end < 0)
        return std::nullopt;
    bool isNumber = false;
    const int index = key.sliced(1, end - 1).toInt(&isNumber);
    return isNumber && index >= 0 ? std::optional(index) : std::nullopt;
}

bool CPDFNodeArray::ReconcileChildren()
{
    TakeLeftOutMarker();
    int index = 0;
    int replaced = 0;
    NodeList added;
    const bool finished = ForEachEntry(GetCosObj(), [&](CosObj element, CosObj) {
        if (index == kMaxShownEntries)
            return false;
        const QString key = KeyOfElement(index);
        const CosObj value = ReadableOrNull(element, KeyInMessage(key));
        if (CPDFNodeCos* const child = GetChildAt(index)) {
            // Before UpdateChild, which makes a candidate under this name and writes the row's
            // text with it.
            child->SetName(key);
            // Only children that were really replaced count. If the hundredth is at index 250, all
            // from 251 on are deleted; the walk then finds no child there and collects new nodes
            // for the remaining elements.
            if (UpdateChild(index, value) && ++replaced == kMaxReplacedElements)
                DeleteChildrenFrom(index + 1);
        } else {
            added.push_back(MakeChild(value, key));
        }
        ++index;
        return true;
    });
    // Takes the children beyond the end of an array that has shrunk: with ten children and seven
    // elements, those at 7 to 9 go.
    DeleteChildrenFrom(index);
    AppendChildren(std::move(added));
    MarkLeftOut(index);
    return finished || index == kMaxShownEntries;
}

void CPDFNodeArray::RenumberChildren()
{
    const PageNumberingScope numbering;
    const ChildUpdateBatch batch(*this);
    // The marker is left out, since it would otherwise be given the key of a position.
    for (int index = 0; CPDFNodeCos* const child : Children() | std::views::take(CountShownChildren())) {
        child->SetName(KeyOfElement(index++));
        child->UpdateItemText();
    }
}

void CPDFNodeArray::DeleteChild(const CMVNode* child)
{
    CPDFNodeContainer::DeleteChild(child);
    // Later children have moved up by one. Their names must follow, because validating and
    // removing find the element by the name: once "[1]" is gone, the former "[2]" has to be "[1]".
    RenumberChildren();
}

CPDFNodeCos* CPDFNodeArray::FindChild(const QString& key)
{
    const std::optional<int> index = IndexOfKey(key);
    // Before the children are built, index 0 may hold the placeholder, and under a reference to an
    // ancestor it holds a marker. Neither is an element.
    return index && AreChildrenBuilt() && !IsAncestorRef() && *index < CountShownChildren() ? GetChildAt(*index)
                                                                                            : nullptr;
}

// A position must hold the very object.
bool CPDFNodeArray::ValidateChild(CPDFNodeCos& child)
{
    const std::optional<int> index = IndexOfKey(child.GetName());
    // Being of the same type is not enough here: after an insertion further up, the position may
    // hold a neighbour of the same type.
    return index && *index < CountEntries() && child.Shows(Cos::ArrayGet(GetCosObj(), *index));
}

bool CPDFNodeArray::ReplaceChildValue(const QString& key, CosObj value)
{
    const std::optional<int> index = IndexOfKey(key);
    const CosType type = Cos::TypeOf(value);
    if (!index || type == CosType::Null || type == CosType::Dict || type == CosType::Array
        || !IsA(Cos::ArrayGet(GetCosObj(), *index), type)) {
        return false;
    }
    Cos::ArrayPut(GetCosObj(), *index, value);
    return true;
}

bool CPDFNodeArray::RemoveChildValue(const CPDFNodeCos& child)
{
    const std::optional<int> index = IndexOfKey(child.GetName());
    if (!child.CanDelete() || !index || *index >= CountEntries())
        return false;
    // The elements behind it move up at once, while their nodes keep the old names until
    // DeleteChild renumbers them.
    Cos::ArrayRemove(GetCosObj(), *index);
    return true;
}
