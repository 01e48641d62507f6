#include "plugin/model/tree_node.h"

#include <QTreeWidget>

#include <algorithm>
#include <ranges>

/// Holds no data of its own: the widget reads the text and the icon from the node.
class CMVNode::Item : public QTreeWidgetItem {
public:
    static constexpr int kType = UserType;

    explicit Item(CMVNode& node) : QTreeWidgetItem(kType), m_node(node) { m_node.m_item = this; }
    ~Item() override { m_node.m_item = nullptr; }

    CMVNode& Node() const { return m_node; }

    QVariant data(int column, int role) const override
    {
        if (column == 0 && role == Qt::DisplayRole)
            return m_node.m_itemText;
        if (column == 0 && role == Qt::DecorationRole)
            return NodeIcon(m_node.m_image, m_node.m_overlay);
        return QTreeWidgetItem::data(column, role);
    }

    using QTreeWidgetItem::emitDataChanged;

private:
    CMVNode& m_node;
};

CMVNode::ChildUpdateBatch::ChildUpdateBatch(CMVNode& parent) : m_parent(parent)
{
    m_parent.m_inBatch = true;
}

CMVNode::ChildUpdateBatch::~ChildUpdateBatch()
{
    m_parent.m_inBatch = false;
    if (QTreeWidget* const tree = m_parent.GetTree()) {
        m_parent.AnnounceChange();
        tree->viewport()->update();
    }
}

CMVNode::CMVNode(CMVNode* parent, QString name) : m_pParent(parent), m_name(std::move(name)) {}

CMVNode::~CMVNode()
{
    if (m_alive)
        *m_alive = false;

    // A child's item has been taken out by its parent already. Taking a row costs the widget time for each
    // expanded row times its depth, and nothing once they are collapsed.
    if (QTreeWidget* const tree = GetTree()) {
        const QSignalBlocker quiet(tree);
        tree->collapseAll();
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(m_item));
    }
    DestroyDescendants();
    delete m_item;
}

// Without recursion, for a document may nest as deep as it likes. The deepest nodes go first, and of
// siblings the first one, which is where an item looks for itself in its parent's list.
void CMVNode::DestroyDescendants()
{
    NodeList doomed;
    const auto takeChildrenOf = [&](CMVNode& node) {
        std::ranges::move(node.m_children | std::views::reverse, std::back_inserter(doomed));
        node.m_children.clear();
    };
    takeChildrenOf(*this);
    // By index, since the loop adds to doomed.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (std::size_t i = 0; i < doomed.size(); ++i)
        takeChildrenOf(*doomed[i]);
    while (!doomed.empty())
        doomed.pop_back();
}

CMVNode* CMVNode::FromItem(const QTreeWidgetItem* item)
{
    return item != nullptr && item->type() == Item::kType ? &static_cast<const Item*>(item)->Node() : nullptr;
}

std::shared_ptr<const bool> CMVNode::AliveFlag() const
{
    if (!m_alive)
        m_alive = std::make_shared<bool>(true);
    return m_alive;
}

CMVNode* CMVNode::GetChildAt(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[index].get() : nullptr;
}

int CMVNode::GetChildIndex(const CMVNode* child) const
{
    const auto found = std::ranges::find(m_children, child, &std::unique_ptr<CMVNode>::get);
    return found != m_children.end() ? static_cast<int>(found - m_children.begin()) : -1;
}

void CMVNode::AddChild(std::unique_ptr<CMVNode> child, int index)
{
    Q_ASSERT(child->m_pParent == this);
    if (index < 0 || index > GetChildCount())
        index = GetChildCount();
    if (HasRowlessChild())
        index = std::max(index, 1);
    CMVNode& added = **m_children.insert(m_children.begin() + index, std::move(child));
    if (m_item != nullptr)
        m_item->insertChild(RowOf(index), added.MakeItems());
}

void CMVNode::AddRowlessChild(std::unique_ptr<CMVNode> child)
{
    Q_ASSERT(child->m_pParent == this && m_children.empty());
    child->m_hasRow = false;
    m_children.push_back(std::move(child));
    if (m_item != nullptr)
        m_item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

int CMVNode::RowOf(int index) const
{
    return HasRowlessChild() ? index - 1 : index;
}

void CMVNode::AppendChildren(NodeList children)
{
    QList<QTreeWidgetItem*> items;
    for (std::unique_ptr<CMVNode>& child : children) {
        m_children.push_back(std::move(child));
        if (m_item != nullptr)
            items.append(m_children.back()->MakeItems());
    }
    if (!items.isEmpty())
        m_item->addChildren(items);
}

void CMVNode::ReplaceChild(int index, std::unique_ptr<CMVNode> child)
{
    DeleteChildAt(index);
    AddChild(std::move(child), index);
}

void CMVNode::DeleteChild(const CMVNode* child)
{
    if (const int index = GetChildIndex(child); index >= 0)
        DeleteChildAt(index);
}

void CMVNode::DeleteChildAt(int index)
{
    TakeChildItem(index);
    m_children.erase(m_children.begin() + index);
}

void CMVNode::DeleteChildrenFrom(int first)
{
    if (first == 0 && m_item != nullptr && !m_children.empty()) {
        const QSignalBlocker quiet(GetTree());
        if (ChildHoldingCurrentItem() != nullptr)
            GetTree()->setCurrentItem(m_item);
        if (HasRowlessChild())
            m_item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        if (m_item->childCount() > 0)
            m_item->takeChildren();
        m_children.clear();
    }
    while (GetChildCount() > first)
        DeleteChildAt(GetChildCount() - 1);
}

void CMVNode::DeleteChildrenIf(const std::function<bool(int index)>& isDoomed)
{
    for (int index = GetChildCount() - 1; index >= 0; --index) {
        if (isDoomed(index)) {
            TakeChildItem(index);
            m_children[index].reset();
        }
    }
    std::erase(m_children, nullptr);
}

void CMVNode::TakeChildItem(int index)
{
    if (m_item == nullptr)
        return;
    const QSignalBlocker quiet(GetTree());
    if (!m_children[index]->m_hasRow) {
        m_item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        return;
    }
    if (ChildHoldingCurrentItem() == m_children[index].get())
        GetTree()->setCurrentItem(m_item);
    m_item->takeChild(RowOf(index));
}

CMVNode* CMVNode::ChildHoldingCurrentItem() const
{
    CMVNode* node = FromItem(GetTree()->currentItem());
    while (node != nullptr && node->m_pParent != this)
        node = node->m_pParent;
    return node;
}

CMVNode::Item* CMVNode::MakeItems()
{
    auto* const top = new Item(*this);
    if (m_children.empty())
        return top;

    std::vector<CMVNode*> pending{this};
    while (!pending.empty()) {
        const CMVNode* const node = pending.back();
        pending.pop_back();
        for (const std::unique_ptr<CMVNode>& child : node->m_children) {
            if (!child->m_hasRow) {
                node->m_item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
                continue;
            }
            node->m_item->addChild(new Item(*child));
            pending.push_back(child.get());
        }
    }
    return top;
}

void CMVNode::InsertIntoTree(QTreeWidget& tree)
{
    if (m_item == nullptr)
        tree.addTopLevelItem(MakeItems());
}

QTreeWidget* CMVNode::GetTree() const
{
    return m_item != nullptr ? m_item->treeWidget() : nullptr;
}

QTreeWidgetItem* CMVNode::GetTreeItem() const
{
    return m_item;
}

bool CMVNode::Expand()
{
    if (m_item == nullptr)
        return false;
    m_item->setExpanded(true);
    return true;
}

bool CMVNode::Select()
{
    if (!ExpandAncestors())
        return false;
    GetTree()->setCurrentItem(m_item);
    return true;
}

bool CMVNode::EnsureVisible()
{
    if (!ExpandAncestors())
        return false;
    GetTree()->scrollTo(GetTree()->indexFromItem(m_item)); // Unlike scrollToItem, this heeds a subclass.
    return true;
}

/// True when the node is still there afterwards, and shown.
bool CMVNode::ExpandAncestors()
{
    if (m_item == nullptr)
        return false;

    std::vector<CMVNode*> ancestors;
    for (CMVNode* node = m_pParent; node != nullptr; node = node->m_pParent)
        ancestors.push_back(node);

    // From the nearest up: the widget only notes an expansion under a collapsed row, and lays out all the rows
    // below at the last one. Top down, it would lay them out and count them again at each.
    const NodePtr<CMVNode> self = this;
    for (CMVNode* const ancestor : ancestors) {
        if (ancestor->IsExpanded())
            continue;
        ancestor->CMVNode::Expand();
        if (!self)
            return false;
    }
    return true;
}

bool CMVNode::IsExpanded() const
{
    return m_item != nullptr && m_item->isExpanded();
}

// By row, since an item that is asked would search its parent's list for itself.
std::vector<CMVNode*> CMVNode::ExpandedChildren() const
{
    std::vector<CMVNode*> expanded;
    if (const QTreeWidget* const tree = GetTree()) {
        const QModelIndex parent = tree->indexFromItem(m_item);
        for (int index = HasRowlessChild() ? 1 : 0; index < GetChildCount(); ++index) {
            if (tree->isExpanded(tree->model()->index(RowOf(index), 0, parent)))
                expanded.push_back(m_children[index].get());
        }
    }
    return expanded;
}

void CMVNode::SetItemText(QString text)
{
    // A row has room for one line.
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (text == m_itemText)
        return;
    m_itemText = std::move(text);
    AnnounceChange();
}

void CMVNode::SetIcon(NodeImage image, NodeOverlay overlay)
{
    if (image == m_image && overlay == m_overlay)
        return;
    m_image = image;
    m_overlay = overlay;
    AnnounceChange();
}

void CMVNode::AnnounceChange()
{
    if (m_item != nullptr && (m_pParent == nullptr || !m_pParent->m_inBatch))
        m_item->emitDataChanged();
}
