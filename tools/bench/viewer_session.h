#pragma once

#include "support/dialog_driver.h"
#include "support/tree_driver.h"
#include "support/workbench.h"

/// One file in the real viewer, with the plug-in. Any dialog that appears is a failure.
class ViewerSession {
public:
    explicit ViewerSession(QString path);

    DocRef Doc() const { return m_doc; }
    /// Closes the document and opens it again, so that nothing of it is known beforehand.
    void Reopen();
    /// Shows the tree window.
    TreeDriver Tree() { return {bench, m_doc}; }
    /// Lets the windows catch up: they lay out and paint what changed. Throws when a dialog appeared.
    void Settle();

    DialogDriver dialogs;
    Workbench bench;

private:
    const QString m_path;
    DocRef m_doc = DocRef::None;
};
