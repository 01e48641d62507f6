#pragma once

#include "plugin/model/node_icons.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

/// A node of the tree window. It owns its children and, while it is in a tree widget, the item that shows it.
/// It works without a tree too, and may outlive the widget.
///
/// The widget emits no signals while nodes are deleted, so no slot meets a half-changed tree. When the current
/// item goes, that of its nearest surviving ancestor becomes current, silently as well.
class CMVNode {
public:
    virtual ~CMVNode();
    CMVNode(const CMVNode&) = delete;
    CMVNode& operator=(const CMVNode&) = delete;

    /// Null for no item.
    static CMVNode* FromItem(const QTreeWidgetItem* item);

    /// The key: a dictionary's key, "[3]" in an array, "Attributes" below a stream.
    const QString& GetName() const { return m_name; }
    void SetName(QString name) { m_name = std::move(name); }

    CMVNode* GetParent() const { return m_pParent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    /// Null when there is no such child.
    CMVNode* GetChildAt(int index) const;
    /// -1 when it is not a child.
    int GetChildIndex(const CMVNode* child) const;

    /// The child must have been made with this node as its parent. Any index out of range appends it.
    void AddChild(std::unique_ptr<CMVNode> child, int index = -1);
    /// A first child that the widget shows no row for: only the arrow that offers to expand this node. Taking a
    /// row away costs the widget time for each expanded row times its depth, and so, in a deep tree, far more
    /// than the rows that replace it.
    void AddRowlessChild(std::unique_ptr<CMVNode> child);
    /// With its subtree and their items. A node that is not a child is left alone.
    virtual void DeleteChild(const CMVNode* child);

    /// Shows a root and its subtree as the last top-level item, unless it is shown already.
    void InsertIntoTree(QTreeWidget& tree);
    /// Both are null while the node is not shown.
    QTreeWidget* GetTree() const;
    QTreeWidgetItem* GetTreeItem() const;

    // These three answer false when the node is not shown. The slots that they set off may delete the node.

    virtual bool Expand();
    /// Makes its item the current one, expanding its ancestors.
    bool Select();
    /// Expands its ancestors and scrolls to its item.
    bool EnsureVisible();

    bool IsExpanded() const;

    NodeImage GetImage() const { return m_image; }
    NodeOverlay GetOverlay() const { return m_overlay; }

protected:
    using NodeList = std::vector<std::unique_ptr<CMVNode>>;

    /// While it lives, changes to the children's texts and icons are announced to the widget once, at the end.
    /// Announcing each would have the widget search for each row.
    class ChildUpdateBatch {
    public:
        explicit ChildUpdateBatch(CMVNode& parent);
        ~ChildUpdateBatch();
        ChildUpdateBatch(const ChildUpdateBatch&) = delete;
        ChildUpdateBatch& operator=(const ChildUpdateBatch&) = delete;

    private:
        CMVNode& m_parent;
    };

    /// The parent does not know of the node before AddChild. A temporary node may name a parent that it never
    /// joins, and must not be used once that is gone.
    CMVNode(CMVNode* parent, QString name);

    const NodeList& ChildList() const { return m_children; }
    std::vector<CMVNode*> ExpandedChildren() const;

    void AppendChildren(NodeList children);
    void ReplaceChild(int index, std::unique_ptr<CMVNode> child);
    void DeleteChildrenFrom(int first);
    void DeleteChildrenIf(const std::function<bool(int index)>& isDoomed);

    void SetItemText(QString text);
    void SetIcon(NodeImage image, NodeOverlay overlay);

private:
    class Item;
    template <typename>
    friend class NodePtr;

    std::shared_ptr<const bool> AliveFlag() const;
    Item* MakeItems();
    void DestroyDescendants();
    void DeleteChildAt(int index);
    void TakeChildItem(int index);
    /// The widget's row of the child at the index, which must have one.
    int RowOf(int index) const;
    bool HasRowlessChild() const { return !m_children.empty() && !m_children.front()->m_hasRow; }
    CMVNode* ChildHoldingCurrentItem() const;
    void AnnounceChange();
    bool ExpandAncestors();

    CMVNode* m_pParent;
    NodeList m_children;
    QString m_name;
    QString m_itemText;
    Item* m_item = nullptr;
    mutable std::shared_ptr<bool> m_alive; ///< Made for the first NodePtr.
    NodeImage m_image = NODE_IMAGE_NONE;
    NodeOverlay m_overlay = NODE_OVERLAY_NONE;
    bool m_inBatch = false;
    bool m_hasRow = true;
};

/// Points at a node without owning it, and is null once the node is gone.
template <typename Node>
class NodePtr {
public:
    NodePtr() = default;
    NodePtr(Node* node) : m_node(node), m_alive(node != nullptr ? node->CMVNode::AliveFlag() : nullptr) {}

    Node* Get() const { return m_alive && *m_alive ? m_node : nullptr; }
    operator Node*() const { return Get(); }
    Node* operator->() const { return Get(); }
    Node& operator*() const { return *Get(); }

private:
    Node* m_node = nullptr;
    std::shared_ptr<const bool> m_alive;
};
