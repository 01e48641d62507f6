#pragma once

#include "plugin/treewnd/controls/info_pane.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/cos_access.h"
#include "support/plug_in_test.h"
#include "support/tree_driver.h"

#include <QTest>

/// A test in front of a document's tree window.
class TreeTest : public PlugInTest {
protected:
    /// Opens what has been put into `pdf`.
    TreeDriver Open(const QString& name = "test.pdf")
    {
        doc = bench.OpenBytes(pdf.Build(), name);
        return {bench, doc};
    }

    /// Opens one empty page, with these entries in the catalog.
    TreeDriver OpenWith(const QByteArray& catalogEntries)
    {
        pdf.AddPage();
        pdf.AddToCatalog(catalogEntries);
        return Open();
    }

    CosObj Object(int number) const { return Cos::ObjectByNumber(PDModel::CosDocOf(doc), number); }
    bool IsModified() const { return (PDModel::FlagsOfDoc(doc) & (DOC_NEEDS_SAVE | DOC_IS_MODIFIED)) != 0; }

    PdfBuilder pdf;
    DocRef doc = DocRef::None;
};
