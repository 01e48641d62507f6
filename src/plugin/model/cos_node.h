#pragma once

#include "hostapi/cos.h"
#include "plugin/model/steady_document_scope.h"
#include "plugin/model/tree_node.h"
#include "plugin/prefs/preferences.h"

#include <optional>
#include <ranges>
#include <typeinfo>
#include <unordered_set>

class CPDFNodeCos;
class CPDFNodeUnknown;
class CPDFNodeXObject;
class QPainter;

struct StaleCheck {
    enum class Status { Valid, Stale, Unverifiable };

    Status status = Status::Valid;
    CPDFNodeCos* node = nullptr; ///< When stale: the highest node whose entry no longer matches. Never the root.
};

/// The node of one COS object, which it shows and never destroys. Texts are made anew on every call. Host errors
/// go to the caller's frame unless a comment says otherwise.
class CPDFNodeCos : public CMVNode {
public:
    static constexpr int kMaxPlaceholders = 100'000;
    /// A node this far below the root shows a marker in place of its children. The widget lays out nested rows
    /// by recursion, and in time that grows with the square of the depth; a page tree can nest without end.
    static constexpr int kMaxDepth = 10'000;
    /// kMaxDepth as a user reads it: "10,000 levels below the Document Catalog".
    static QString MaxDepthText();

    static CPDFNodeCos* FromItem(const QTreeWidgetItem* item) { return Downcast(CMVNode::FromItem(item)); }
    CPDFNodeCos* GetParent() const { return Downcast(CMVNode::GetParent()); }
    CPDFNodeCos* GetChildAt(int index) const { return Downcast(CMVNode::GetChildAt(index)); }
    /// A range of pointers, valid until the children change.
    auto Children() const
    {
        return ChildList() | std::views::transform([](const auto& child) { return Downcast(child.get()); });
    }

    CosObj GetCosObj() const { return m_cosObj; }
    /// The type that the object had when the node was made.
    CosType GetCosType() const { return m_cosType; }
    bool IsIndirect() const { return m_objectNumber != 0; }
    /// Shows another object of the same type from now on. The item's text follows with UpdateItemText.
    void SetCosObj(CosObj object);
    /// False too when the node's own object is gone.
    bool Shows(CosObj object) const;
    bool IsSameCosType(CosObj object) const { return Cos::TypeOf(object) == m_cosType; }
    CosDoc GetCosDoc() const;
    void SetCosDoc(CosDoc doc) { m_cosDoc = doc; }

    bool IsRoot() const { return GetParent() == nullptr && m_cosType != CosType::Null; }
    /// Whether this node or one above it shows the object.
    bool IsAncestorObject(CosObj object) const;
    /// A container that repeats an ancestor, or is keyed "Parent". The tree does not follow it.
    bool IsAncestorRef() const { return m_ancestorRef; }
    /// A container so deep that it shows a marker in place of its children.
    bool IsAtMaxDepth() const { return m_depth >= kMaxDepth && !IsLeaf(); }
    /// Checks every step from the catalog down to this node against the document, but for those that a
    /// SteadyDocumentScope knows to be valid. Never raises.
    StaleCheck FindStaleNode();

    // What the user may do: the node's own capabilities, as far as the permission word grants them.

    void SetCapabilities(Capabilities capabilities) { m_capabilities = capabilities; }
    virtual bool CanAdd() const;
    bool CanModify() const;
    bool CanDelete() const;
    bool CanDraw() const;
    bool CanNavigate() const;
    bool CanHighlight() const;
    bool CanCopy() const;
    bool CanPaste() const;

    virtual QString GetNodeClassName() const;
    virtual QString GetTypeLabel() const;
    virtual QString GetLabel(bool withType) const;
    virtual QString GetShortValue() const;
    virtual QString GetValueText() const;
    virtual QString GetInfoHeader() const;
    virtual QString GetInfoText() const;
    /// "NULL" when the label cannot be read, as after the object was destroyed by way of another node.
    QString GetLabelOrNull(bool withType) const;
    /// The key and the label.
    QString GetItemText() const;
    virtual void UpdateItemText();

    virtual bool IsHexMode() const { return m_hexMode; }
    virtual void SetHexMode(bool on) { m_hexMode = on; }

    virtual bool IsLeaf() const { return true; }
    bool AreChildrenBuilt() const { return m_childrenBuilt; }
    /// Makes the children anew when they are not built or when forced. Otherwise brings them in line with the
    /// object, keeping those that still match, and so on down through the expanded ones. True when they are built.
    bool BuildChildren(bool force = false);
    /// Builds them only when they are not built.
    bool EnsureChildren() { return m_childrenBuilt || BuildChildren(); }
    /// Gives a container that is not built the child that makes the tree offer to expand it. The widget shows
    /// no row for it.
    void AddPlaceholderChild();
    /// Among the children that there are.
    virtual CPDFNodeCos* FindChild(const QString& key);
    /// Builds the children first, if need be.
    CPDFNodeCos* GetChild(const QString& key);

    // Each of these answers true when it changed the document.

    /// Asks the user for a new value.
    virtual bool Edit() { return true; }
    /// Asks the user for a new entry or element.
    virtual bool AddEntry() { return false; }
    /// Puts a value in place of one of the same type. The child's node is left as it is.
    virtual bool ReplaceChildValue(const QString& key, CosObj value);
    /// Takes the child's entry out of the object. The child's node is left for DeleteChild.
    virtual bool RemoveChildValue(const CPDFNodeCos& child);
    /// Has the parent store the value under this node's key, and shows it. When the parent refuses, tells the
    /// user and keeps the old value.
    bool ReplaceValue(CosObj value);

    /// Fills a newly made, empty dictionary or array with null entries. Refuses, changing nothing, anything else
    /// and a count above kMaxPlaceholders. Not for an object that is only being referred to.
    static bool AddPlaceholders(CosObj container, int count);

    virtual std::optional<FixedRect> GetAnnotRect() const { return std::nullopt; }
    /// Of an annotation: counted from 1, and -1 when it is on no page.
    virtual int GetPageNumber() const { return 0; }

    /// The node that draws this one: itself, or one that it owns until the next call. Null when there is none.
    virtual CPDFNodeXObject* GetDrawable() { return nullptr; }
    virtual bool Draw(QPainter& painter);

    // Entries of the node's own dictionary; 0 or empty when absent or of another type. They alert on host errors.

    int GetEntryInt(std::string_view key) const;
    QString GetEntryName(std::string_view key) const;
    QString GetEntryText(std::string_view key) const;

protected:
    CPDFNodeCos(CosObj object, CPDFNodeCos* parent, QString key, NodeImage image, Capabilities capabilities);

    /// The work of BuildChildren on this one node. There are no children when it starts a first build.
    virtual bool ReconcileChildren() { return false; }
    /// Whether the object still holds what the child shows.
    virtual bool ValidateChild(CPDFNodeCos& child);
    /// A last child that stands for no object and only tells something.
    CPDFNodeUnknown& AddMarkerChild(const QString& key);
    std::unique_ptr<CPDFNodeUnknown> MakeMarker(const QString& key);

    /// The label's "I:" before the type label of an indirect object.
    QString MarkedTypeLabel() const;
    /// Cuts a longer text to the length, and adds "...".
    static QString Elided(QString text, qsizetype length);

private:
    /// Every node of a tree is a COS node.
    static CPDFNodeCos* Downcast(CMVNode* node) { return static_cast<CPDFNodeCos*>(node); }

    void AdoptObject(CosObj object, NodeImage image);
    bool IsGranted(Capabilities capability) const;
    bool IsGrantedOrAllAllowed(Capabilities capability) const;
    void BuildOwnChildren(bool force, std::vector<CPDFNodeCos*>& pending);
    bool IsKnownValid() const;
    bool IsKnownReconciled() const;
    /// Outdates what the checkpoints of IsAncestorObject know, when a node comes to show an object of another
    /// number.
    static void NoteRenumbering();
    /// Whether an indirect object of the number is shown by a node from this checkpoint up to the one above it.
    bool SegmentHasNumber(std::int32_t number) const;

    CosObj m_cosObj;
    CosType m_cosType;
    std::int32_t m_objectNumber = 0; ///< 0 for a direct object.
    CosDoc m_cosDoc = CosDoc::None;
    Capabilities m_capabilities;
    bool m_ancestorRef = false;
    bool m_childrenBuilt = false;
    bool m_hexMode = false;
    std::uint64_t m_validInScope = 0; ///< The SteadyDocumentScope that found it valid.
    std::uint64_t m_reconciledInScope = 0; ///< The one that brought its children in line.

    // Looking for an ancestor that shows an object would walk the whole way up from each node. Every so many levels
    // a checkpoint learns, when first asked, which object numbers the nodes of its stretch show.
    static constexpr int kSegmentLength = 64;
    int m_depth = 0;
    CPDFNodeCos* m_checkpointAbove = nullptr; ///< The nearest ancestor at a checkpoint's depth.
    struct Segment {
        std::uint64_t renumbering = 0; ///< Of the nodes above, when it was taken.
        std::unordered_set<std::int32_t> numbers;
    };
    mutable std::unique_ptr<Segment> m_segment;
};

/// The node when its class is this very one, not one derived from it; else null.
template <std::derived_from<CPDFNodeCos> Node>
Node* ExactCast(CPDFNodeCos* node)
{
    return node != nullptr && typeid(*node) == typeid(Node) ? static_cast<Node*>(node) : nullptr;
}
