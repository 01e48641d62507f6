// The nodes of dictionaries and arrays, which read their children only when asked.
#pragma once

#include "plugin/model/cos_node.h"
#include "plugin/model/node_factory.h"

class CPDFNodeContainer : public CPDFNodeCos {
public:
    /// A container shows so many children at most. A few kilobytes of compressed data can hold millions of
    /// entries; below the last child shown, a marker tells how many are left out.
    static constexpr int kMaxShownEntries = 100'000;

    bool IsLeaf() const override { return false; }
    QString GetShortValue() const override;
    /// A line for each child once they are built.
    QString GetValueText() const override;
    QString GetInfoText() const override;

protected:
    static constexpr Capabilities kCapabilities =
        NODE_CAN_ADD | NODE_CAN_MODIFY | NODE_CAN_DELETE | NODE_CAN_PASTE | NODE_CAN_COPY;

    using CPDFNodeCos::CPDFNodeCos;

    /// Chooses the class of a new child, and makes it ready for the tree.
    virtual std::unique_ptr<CPDFNodeCos> MakeChild(CosObj value, const QString& key);

    template <typename Node>
    std::unique_ptr<CPDFNodeCos> MakeChildAs(CosObj value, const QString& key)
    {
        return FinishNode(GetCosDoc(), std::make_unique<Node>(value, this, key));
    }

    /// Has the child at the index show the value: in place where its class still fits, else by a new child.
    /// True when it took a new one.
    bool UpdateChild(int index, CosObj value);
    /// Shows a value that has just been stored, as the child at the index. Where entries are left out, it
    /// reconciles the children instead, for the new one may be among those.
    void ShowNewEntry(CosObj value, const QString& key, int index, bool hex);

    /// The children that show entries, without the marker of those left out.
    int CountShownChildren() const { return GetChildCount() - (IsCut() ? 1 : 0); }
    /// Whether some entries have no child.
    bool IsCut() const { return m_leftOutMarker; }
    bool IsLeftOutMarker(const CPDFNodeCos& child) const;
    /// Before reconciling: the marker is made anew afterwards.
    void TakeLeftOutMarker();
    /// After reconciling the first `shown` entries.
    void MarkLeftOut(int shown);

private:
    virtual int CountEntries() const = 0;
    virtual QString ChildIndent() const = 0;

    NodePtr<CPDFNodeCos> m_leftOutMarker; ///< The last child, when there is one.
    int m_leftOut = 0; ///< The entries that it stands for.
};

class CPDFNodeDict : public CPDFNodeContainer {
public:
    CPDFNodeDict(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Dictionary"; }
    CPDFNodeCos* FindChild(const QString& key) override;
    bool AddEntry() override;
    bool ReplaceChildValue(const QString& key, CosObj value) override;
    bool RemoveChildValue(const CPDFNodeCos& child) override;

protected:
    CPDFNodeDict(CosObj object, CPDFNodeCos* parent, const QString& key, NodeImage image, Capabilities capabilities);

    QString ChildIndent() const override { return "   * "; }

private:
    int CountEntries() const override;
    /// Matches the children by key.
    bool ReconcileChildren() override;
    bool ValidateChild(CPDFNodeCos& child) override;
};

class CPDFNodeArray : public CPDFNodeContainer {
public:
    CPDFNodeArray(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Array"; }
    /// By the index that the key starts with, so "[0]" finds "[0] Left" too.
    CPDFNodeCos* FindChild(const QString& key) override;
    void DeleteChild(const CMVNode* child) override;
    bool AddEntry() override;
    /// Never by a null, a dictionary or an array.
    bool ReplaceChildValue(const QString& key, CosObj value) override;
    bool RemoveChildValue(const CPDFNodeCos& child) override;

    /// Gives every child the key of its position.
    void RenumberChildren();

protected:
    virtual QString KeyOfElement(int index) const;
    /// As a message about an element that cannot be read names it.
    virtual QString KeyInMessage(const QString& key) const { return key; }
    static std::optional<int> IndexOfKey(QStringView key);

private:
    int CountEntries() const override;
    QString ChildIndent() const override { return "    "; }
    /// Matches the children by position.
    bool ReconcileChildren() override;
    bool ValidateChild(CPDFNodeCos& child) override;
};
