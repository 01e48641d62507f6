#pragma once

#include "plugin/model/node_factory.h"
#include "plugin/platform/frames.h"
#include "plugin/util/cos_access.h"
#include "support/plug_in_test.h"

#include <QTreeWidget>

/// A document's nodes in a tree widget that builds children on expansion, as the tree window's does.
class NodeTest : public PlugInTest {
protected:
    NodeTest()
    {
        QObject::connect(tree.get(), &QTreeWidget::itemExpanded,
                         [](QTreeWidgetItem* item) { CPDFNodeCos::FromItem(item)->BuildChildren(); });
    }

    /// Opens what has been put into pdf, with a page at least, and these entries in its catalog.
    void Open(const QByteArray& catalogEntries = {})
    {
        pdf.AddPage();
        pdf.AddToCatalog(catalogEntries);
        doc = bench.OpenBytes(pdf.Build());
        cosDoc = PDModel::CosDocOf(doc);
        root = CreateNode(cosDoc, Cos::Root(cosDoc), nullptr, {});
        root->InsertIntoTree(*tree);
    }

    /// The node at a path of keys such as "Pages/Kids/[0]". Throws when there is none.
    template <typename Node = CPDFNodeCos>
    Node& At(const QString& path)
    {
        CPDFNodeCos* node = root.get();
        for (const QString& key : path.split('/')) {
            node = node->GetChild(key);
            if (node == nullptr)
                throw std::runtime_error("No node at " + path.toStdString());
        }
        return dynamic_cast<Node&>(*node);
    }

    /// The texts that the widget shows below the node.
    static QStringList Rows(const CPDFNodeCos& node)
    {
        QStringList rows;
        for (int row = 0; row < node.GetTreeItem()->childCount(); ++row)
            rows << node.GetTreeItem()->child(row)->text(0);
        return rows;
    }

    CosObj Object(int number) const { return Cos::ObjectByNumber(cosDoc, number); }
    CosObj Integer(int value) const { return Cos::NewInteger(cosDoc, Placement::Direct, value); }
    CosObj Name(std::string_view name) const { return NewDirectName(cosDoc, name); }
    bool IsModified() const { return (PDModel::FlagsOfDoc(doc) & DOC_NEEDS_SAVE) != 0; }

    const ScopedFrame frame;
    PdfBuilder pdf;
    DocRef doc = DocRef::None;
    CosDoc cosDoc = CosDoc::None;
    std::unique_ptr<QTreeWidget> tree = std::make_unique<QTreeWidget>();
    std::unique_ptr<CPDFNodeCos> root;
};
