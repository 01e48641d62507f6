#pragma once

#include "hostapi/pd_model.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class CMVEdit;
class CPDFNodeCos;
class CPDFVKView;
class QMenu;
class QTreeWidget;
class Workbench;

/// A user's hands on the tree window of one document. Each function throws std::runtime_error when a user could
/// not do the same. A node is named by its keys from the catalog down, with slashes between them:
///
///     TreeDriver tree(bench, doc);
///     dialogs.Expect<CDlgEditCosObjSimple>(...);
///     tree.RunCommand("Pages/Kids/[0]/Contents/Length", {"Edit..."});
///
/// The empty path is the catalog, and a stream's "Attributes" may be left out.
class TreeDriver {
public:
    /// Shows the document's window, unless it is shown, through the plug-in's menu item.
    TreeDriver(Workbench& bench, DocRef doc);

    CPDFVKView& Window() const;
    QTreeWidget& Tree() const;
    CMVEdit& Pane() const;

    /// Expands the nodes above it.
    CPDFNodeCos& Node(const QString& path) const;
    /// With every "Attributes" left out; "(none)" for a null node.
    static QString PathOf(const CPDFNodeCos* node);
    /// The path of the selected node.
    QString Selection() const;

    /// The text of the node's row.
    QString Row(const QString& path) const;
    /// Expands the node, and answers the texts of the rows below it.
    QStringList ChildRows(const QString& path) const;
    /// With LF for line ends.
    QString PaneText() const;

    // The mouse events are real ones, on the node's row.

    void Expand(CPDFNodeCos& node) const;
    void Expand(const QString& path) const { Expand(Node(path)); }
    void Select(CPDFNodeCos& node) const;
    void Select(const QString& path) const { Select(Node(path)); }
    void DoubleClick(const QString& path) const;

    /// Right-clicks the node and hands the menu to the step. The DialogDriver never sees this menu.
    void OpenMenu(CPDFNodeCos& node, const std::function<void(QMenu&)>& step) const;
    /// Chooses the item at this path of labels. Queue the dialogs that it opens first.
    void RunCommand(CPDFNodeCos& node, const QStringList& item) const;
    void RunCommand(const QString& path, const QStringList& item) const { RunCommand(Node(path), item); }

private:
    QPoint PointOn(CPDFNodeCos& node) const;

    DocRef m_doc;
};
