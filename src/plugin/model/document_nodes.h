// The dictionaries that a user knows by name: the catalog, the page tree, pages and annotations.
#pragma once

#include "plugin/model/container_nodes.h"

class CPDFUIObj : public CPDFNodeDict {
public:
    QString GetTypeLabel() const override;
    QString GetInfoHeader() const override;
    QString GetInfoText() const override;

protected:
    CPDFUIObj(CosObj object, CPDFNodeCos* parent, const QString& key, NodeImage image, Capabilities extra = 0);
};

class CPDFNodeCatalog : public CPDFUIObj {
public:
    CPDFNodeCatalog(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Catalog"; }
    QString GetLabel(bool withType) const override;
    QString GetValueText() const override;
};

class CPDFNodePage : public CPDFUIObj {
public:
    CPDFNodePage(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Page"; }
    QString GetLabel(bool withType) const override;

private:
    std::unique_ptr<CPDFNodeCos> MakeChild(CosObj value, const QString& key) override;
};

class CPDFNodePages : public CPDFUIObj {
public:
    CPDFNodePages(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Pages"; }
    QString GetLabel(bool withType) const override;

    /// The node of the wanted page, or null, given the index of this node's first page; both count from 0.
    /// Builds children on the way.
    CPDFNodePage* FindPageChild(int first, int wanted);
};

class CPDFNodeAnnot : public CPDFUIObj {
public:
    CPDFNodeAnnot(CosObj object, CPDFNodeCos* parent, const QString& key);

    QString GetNodeClassName() const override { return "Annotation"; }
    QString GetLabel(bool withType) const override;
    QString GetShortValue() const override;
    QString GetValueText() const override;
    QString GetInfoHeader() const override;
    /// None after a host error.
    std::optional<FixedRect> GetAnnotRect() const override;
    int GetPageNumber() const override;

private:
    std::unique_ptr<CPDFNodeCos> MakeChild(CosObj value, const QString& key) override;
};
