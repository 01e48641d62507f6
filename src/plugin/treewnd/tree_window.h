#pragma once

#include "hostapi/acro_view.h"
#include "plugin/model/cos_node.h"
#include "plugin/platform/dialog.h"

#include <functional>
#include <span>

class CDlgSearchRslts;
class CMVEdit;
class CSplitCtrl;
class NodeTree;
class QMenu;
class QPushButton;
class QToolButton;
struct PathStep;
struct SearchQuery;

/// The objects that lead to something on a page, outermost first: the annotation and its appearance stream if it
/// lies in one, then the nested forms, and last the image or the shading if it is one.
using Chain = std::span<const CosObj>;

/// What the user is told when the tree window has no row for what was looked for, because it lies deeper than the
/// rows that the window shows. The subject names what was looked for, such as "Page Object".
QString BelowTreeMessage(const QString& subject);

/// The tree window of one document: its objects from the catalog down, with the info pane below them.
class CPDFVKView : public CDialog {
    Q_OBJECT

public:
    explicit CPDFVKView(DocRef doc);
    /// Deletes the window. The document may close while a handler waits in a modal dialog: the dialogs are then
    /// closed as if cancelled, and the window and its nodes stay, hidden, until that handler has returned.
    void Dispose();

    DocRef GetDoc() const { return m_pDoc; }
    CPDFNodeCos* GetRoot() const { return m_pRoot.get(); }
    CPDFNodeCos* GetSelected() const { return m_pSelected; }

    /// Whether the document still holds the node. If not, tells the user and brings the tree up to date, which
    /// deletes the node.
    bool ValidateNode(CPDFNodeCos* node, bool refreshText);
    /// Selects the node, if there is one, and scrolls it into view.
    void ShowNode(CPDFNodeCos* node);
    /// The same without snapping or highlighting: the page view stays as it is.
    void SelectQuietly(CPDFNodeCos* node);

    /// Takes the document's name again, as after Save As, into the caption and what is printed.
    void ShowDocName();

    /// Mirrors the state of the Spanner Tool; true when the button changed.
    bool SetSpannerCheck(bool checked);

    // The Doc-to-Tree finders answer the node or null, also when given a null node, and show it when asked to
    // select it. They report nothing, and let host errors through. Each takes the whole chain of a hit: the
    // annotation in it is passed over, and so is an inline image.

    /// Shows and expands the page only when both are asked for.
    CPDFNodeCos* FindPageNode(int pageIndex, bool select, bool expand);
    /// What the user is told when FindPageNode finds no node for the page: that it lies deeper than the tree
    /// shows, or that the page tree does not lead to it.
    QString WhyPageHasNoNode(int pageIndex);
    CPDFNodeCos* FindAnnotNode(CPDFNodeCos* page, Annot annot, bool select);
    /// Null unless asked to select it.
    CPDFNodeCos* FindPageContentsNode(CPDFNodeCos* page, bool select);
    CPDFNodeCos* FindStreamDictEntryNode(CPDFNodeCos* stream, const QString& key, bool select);

    /// The form or image at the end of the chain.
    CPDFNodeCos* FindPageXObjectNode(CPDFNodeCos* page, Chain chain, bool select);
    CPDFNodeCos* FindAnnotXObjectNode(CPDFNodeCos* annot, Chain chain, bool select);

    // A resource is looked for in the innermost form of the chain first, and then outwards, up to the page and
    // what it inherits. The annotation's finders find nothing unless the chain leads into an appearance.

    CPDFNodeCos* FindPageFontNode(CPDFNodeCos* page, Chain chain, CosObj font, bool select);
    CPDFNodeCos* FindAnnotFontNode(CPDFNodeCos* annot, Chain chain, CosObj font, bool select);
    CPDFNodeCos* FindPageColorSpaceNode(CPDFNodeCos* page, Chain chain, CosObj colorSpace, bool select);
    CPDFNodeCos* FindAnnotColorSpaceNode(CPDFNodeCos* annot, Chain chain, CosObj colorSpace, bool select);
    CPDFNodeCos* FindPageExtGStateNode(CPDFNodeCos* page, Chain chain, CosObj extGState, bool select);
    CPDFNodeCos* FindAnnotExtGStateNode(CPDFNodeCos* annot, Chain chain, CosObj extGState, bool select);
    CPDFNodeCos* FindPagePatternNode(CPDFNodeCos* page, Chain chain, CosObj pattern, bool select);
    CPDFNodeCos* FindAnnotPatternNode(CPDFNodeCos* annot, Chain chain, CosObj pattern, bool select);
    /// The shading is the chain's last object. When no resource names it, the answer is the /Shading entry of the
    /// pattern, which is the null object when there is none.
    CPDFNodeCos* FindPageShadingNode(CPDFNodeCos* page, Chain chain, CosObj pattern, bool select);
    CPDFNodeCos* FindAnnotShadingNode(CPDFNodeCos* annot, Chain chain, CosObj pattern, bool select);

protected:
    ~CPDFVKView() override;

    void OnInitDialog() override;

    bool event(QEvent* event) override;

private:
    using Command = void (CPDFVKView::*)();
    /// The node is valid when it starts.
    using NodeCommand = void (CPDFVKView::*)(CPDFNodeCos& node);

    // tree_window.cpp: the window itself

    void BuildControls();
    void ConnectControls();
    void BuildRootNode();
    void RestoreRect();
    void SavePlacement() const;
    /// The outer guard of the window's handlers. Afterwards the pane is in step with the tree again.
    void RunHandler(const std::function<void()>& handler);
    void RunCommand(Command command);
    void RunNodeCommand(NodeCommand command, CPDFNodeCos* node);

    // tree_selection.cpp

    void OnItemExpandingTree(QTreeWidgetItem* item);
    void OnSelChangedTree();
    bool AcceptNotifiedNode(CPDFNodeCos& node);
    bool TakeCurrentItem();
    void FollowCurrentItem();
    void ShowNodeInfo(CPDFNodeCos& node);

    // tree_menu.cpp

    void OnRClickTree(QTreeWidgetItem* item, QPoint position);
    void UpdateContextMenu(QMenu& menu, CPDFNodeCos* node);
    void AddNodeCommands(QMenu& menu, CPDFNodeCos* node);
    void AddNavigationCommands(QMenu& menu, CPDFNodeCos* node);
    void AddSearchAndPrintCommands(QMenu& menu);
    QAction* AddCommand(QMenu& menu, const QString& text, Command command, const QString& prompt = {});
    QAction* AddCommand(QMenu& menu, const QString& text, NodeCommand command, bool enabled,
                        const QString& prompt = {});

    // tree_commands.cpp

    void OnEditNode(CPDFNodeCos& node);
    void OnViewCombined(CPDFNodeCos& node);
    void OnDeleteNode(CPDFNodeCos& node);
    void OnRenameNode(CPDFNodeCos& node);
    void OnDrawNode(CPDFNodeCos& node);
    void OnRefreshNode(CPDFNodeCos& node);
    void OnRebuildNode(CPDFNodeCos& node);
    void OnHexadecimal(CPDFNodeCos& node);
    void OnCopyCosObj(CPDFNodeCos& node);
    void OnPasteCosObj(CPDFNodeCos& node);
    void OnConvertIndirect(CPDFNodeCos& node);
    void ShowReplacedChild(CPDFNodeCos& parent, const QString& key, bool select);
    void ShowChangeOf(CPDFNodeCos& node);

    // tree_navigation.cpp

    void OnTreeToDoc(CPDFNodeCos& node);
    void OnDocToTree();
    void OnHighlightSelected();
    void OnSnapToSelected();
    void OnInfoPopups();
    void OnSpannerTool();
    void OnRefreshView();
    void HighlightSelectedAnnot(const CPDFNodeCos& node);
    void ShowAnnot(const CPDFNodeCos& node);
    DocViewRef DocView() const { return AcroView::ViewOfDoc(m_pDoc); }
    static bool IsSpannerToolActive();
    static bool AreInfoPopupsShown();

    // tree_finders.cpp

    CPDFNodeCos* RunFinder(CPDFNodeCos* start, bool select, const std::function<CPDFNodeCos*(CPDFNodeCos&)>& search);
    CPDFNodeCos* FindXObject(CPDFNodeCos* owner, Chain chain, bool select);
    CPDFNodeCos* FindResource(CPDFNodeCos* owner, Chain chain, const QString& category, CosObj object, bool select);
    CPDFNodeCos* FindShading(CPDFNodeCos* owner, Chain chain, CosObj pattern, bool select);

    // tree_search.cpp

    void OnFind();
    QString Search(const SearchQuery& query, const CPDFNodeCos& start);
    void OnShowResults();
    bool AreResultsShown() const;
    void OnFindInTree(std::span<const PathStep> path);
    QRect SelectedRowOnScreen() const;

    // tree_printing.cpp

    void OnPrintFullTree();
    void OnPrintTreeView();

    const DocRef m_pDoc;
    QString m_strDocName;

    QToolButton* m_spannerButton = nullptr;
    QPushButton* m_refreshButton = nullptr;
    NodeTree* m_tree = nullptr;
    CMVEdit* m_infoPane = nullptr;
    CSplitCtrl* m_splitter = nullptr;
    CDlgSearchRslts* m_results = nullptr; ///< Made by the first search.

    std::unique_ptr<CPDFNodeCos> m_pRoot;
    NodePtr<CPDFNodeCos> m_pSelected; ///< Null when the selection was refused.
    NodePtr<CPDFNodeCos> m_pCurrent; ///< The node of the current item as last seen, accepted or not.
    NodePtr<CPDFNodeCos> m_pTarget; ///< The node that the context menu was last opened on.

    bool m_bBusy = false; ///< The window itself is moving the selection.
    bool m_bSnap = true;
    bool m_bHighlight = true;

    bool m_placed = false; ///< The saved placement has been applied, so it may be saved again.
    bool m_disposed = false;
    int m_runningHandlers = 0; ///< Above zero while a handler runs, as one does while it waits in a dialog.
};
