/*
 * Builds the tree window, carries its placement over to the next one and guards what its controls
 * trigger. The constructor makes and wires the controls, and OnInitDialog fills them afterwards,
 * so the handlers are in place when the root node is selected. The signals that touch nodes go
 * through RunHandler, which counts running handlers, reports host errors and lets the pane follow
 * the tree. Dispose uses that count to decide whether to cancel dialogs, and puts off the deletion
 * while a modal dialog exists. Rectangle and split are kept in globals, which are written only
 * once the first show has applied the split.
 */
#include "plugin/treewnd/tree_window.h"

#include "plugin/model/node_factory.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/resources.h"
#include "plugin/treewnd/controls/info_pane.h"
#include "plugin/treewnd/controls/node_tree.h"
#include "plugin/treewnd/controls/split_ctrl.h"
#include "plugin/treewnd/search/dlg_search_rslts.h"
#include "plugin/util/text.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr QSize kMinSize(284, 325);
constexpr QSize kFirstSize(520, 720);
constexpr double kFirstSplit = 0.62;
constexpr int kMargin = 5;
// Room for the title bar and borders, because setGeometry places the area inside the frame.
constexpr QMargins kFrameRoom(4, 32, 4, 4);

/// The rectangle, moved and shrunk as little as puts it and its frame on one screen.
QRect FitOnScreen(QRect rect, const QScreen& fallback)
{
    const QScreen* const screen = QGuiApplication::screenAt(rect.center());
    const QRect room = (screen != nullptr ? screen : &fallback)->availableGeometry().marginsRemoved(kFrameRoom);
    // The screen has the last word over the minimum size. A size larger than the room would give
    // std::clamp a lower bound above its upper one.
    const QSize size = rect.size().expandedTo(kMinSize).boundedTo(room.size());
    // With 1920 x 1080 available, the room starts at (4, 32) and measures 1912 x 1044. A 520 x 720
    // window wanted at (1900, 0) goes to (1396, 32), as 4 + 1912 - 520 = 1396.
    return {QPoint(std::clamp(rect.left(), room.left(), room.left() + room.width() - size.width()),
                   std::clamp(rect.top(), room.top(), room.top() + room.height() - size.height())),
            size};
}

/// Also one that has been answered, but has not returned to its caller yet.
const QWidget* FindModalDialog()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::ranges::find_if(windows, &QWidget::isModal);
    return found != windows.end() ? *found : nullptr;
}

/// Those that are still waiting for an answer end as if cancelled.
void CancelModalDialogs()
{
    for (QWidget* const window : QApplication::topLevelWidgets()) {
        auto* const dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->isModal() && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
}

} // namespace

// As the child of the host's window it stays above that, and it is not modal.
CPDFVKView::CPDFVKView(DocRef doc) : CDialog(g_hostWindowData.mainWindow), m_pDoc(doc)
{
    setObjectName("IDD_COS_TREE");
    setWindowIcon(LoadIcon(IDI_PLUGIN));
    setMinimumSize(kMinSize);
    BuildControls();
    ConnectControls();
}

CPDFVKView::~CPDFVKView()
{
    // The nodes go with m_pRoot, before the base class deletes the tree widget. Without this, the
    // tree's signals about vanishing items would reach a window that is half destroyed.
    m_tree->disconnect(this);
}

void CPDFVKView::Dispose()
{
    // Set before anything else, so that signals arriving from here on are dropped by RunHandler.
    m_disposed = true;
    hide();
    // What the dialogs of the window's handler ask for cannot be done to a closed document.
    if (m_runningHandlers > 0)
        CancelModalDialogs();
    // A modal dialog may have a handler of this window below it on the stack, so deletion waits
    // until the dialog is destroyed. The queued call comes from the event loop and searches again,
    // in case another dialog is still there.
    if (const QWidget* const dialog = FindModalDialog())
        connect(dialog, &QObject::destroyed, this, &CPDFVKView::Dispose, Qt::QueuedConnection);
    else
        delete this;
}

bool CPDFVKView::SetSpannerCheck(bool checked)
{
    const bool changes = m_spannerButton->isChecked() != checked;
    // setChecked does not emit clicked, so mirroring the tool's state does not run OnSpannerTool.
    m_spannerButton->setChecked(checked);
    return changes;
}

void CPDFVKView::ShowDocName()
{
    m_strDocName = GetDocFileName(m_pDoc);
    setWindowTitle("PDF VellumKit - " + m_strDocName);
}

void CPDFVKView::OnInitDialog()
{
    // The name comes first because the info pane is given m_strDocName as soon as a node is shown.
    ShowDocName();
    SetSpannerCheck(IsSpannerToolActive());
    RestoreRect();
    BuildRootNode();
}

bool CPDFVKView::event(QEvent* event)
{
    const bool handled = CDialog::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // The panes have no heights to share before the window is first shown.
        if (!std::exchange(m_placed, true))
            m_splitter->SetPos(g_splitPosition > 0 ? g_splitPosition : qRound(kFirstSplit * height()));
        break;
    case QEvent::Hide:
        // A spontaneous hide comes from the window system, as when the user minimises the window.
        // The results are put away only when the program hides it.
        if (m_results != nullptr && !event->spontaneous())
            m_results->hide();
        break;
    case QEvent::Move:
    case QEvent::Resize: SavePlacement(); break;
    default: break;
    }
    return handled;
}

void CPDFVKView::BuildControls()
{
    m_spannerButton = new QToolButton(this);
    m_spannerButton->setObjectName("IDC_SPANNER_TOOL");
    m_spannerButton->setIcon(LoadIcon(IDB_OBJSEL_BUTTON));
    m_spannerButton->setIconSize({20, 20});
    m_spannerButton->setText("Spanner Tool");
    m_spannerButton->setToolTip(m_spannerButton->text());
    m_spannerButton->setCheckable(true);

    m_refreshButton = new QPushButton("Refresh View", this);
    m_refreshButton->setObjectName("IDC_REFRESH_VIEW");
    // Otherwise Enter could press this button, as buttons in a dialog are auto-default.
    m_refreshButton->setAutoDefault(false);

    m_tree = new NodeTree;
    m_tree->setObjectName("IDC_COS_TREE");
    m_infoPane = new CMVEdit;
    m_infoPane->setObjectName("IDC_INFO_PANE");
    m_splitter = new CSplitCtrl(m_tree, m_infoPane, this);
    m_splitter->setObjectName("IDC_SPLITTER");

    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(m_spannerButton);
    buttons->addWidget(m_refreshButton);
    buttons->addStretch();

    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addLayout(buttons);
    layout->addWidget(m_splitter, 1);
    m_tree->setFocus();
}

void CPDFVKView::ConnectControls()
{
    connect(m_spannerButton, &QToolButton::clicked, this, [this] { RunCommand(&CPDFVKView::OnSpannerTool); });
    connect(m_refreshButton, &QPushButton::clicked, this, [this] { RunCommand(&CPDFVKView::OnRefreshView); });
    connect(m_splitter, &QSplitter::splitterMoved, this, &CPDFVKView::SavePlacement);

    connect(m_tree, &NodeTree::currentItemChanged, this, [this] {
        // While m_bBusy is set, SelectQuietly moves the selection and takes the current item
        // itself. Running the command as well would snap or highlight in the page view.
        if (!m_bBusy)
            RunCommand(&CPDFVKView::OnSelChangedTree);
    });
    connect(m_tree, &NodeTree::itemExpanded, this,
            [this](QTreeWidgetItem* item) { RunHandler([&] { OnItemExpandingTree(item); }); });
    connect(m_tree, &NodeTree::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { RunNodeCommand(&CPDFVKView::OnEditNode, CPDFNodeCos::FromItem(item)); });
    connect(m_tree, &NodeTree::MenuRequested, this,
            [this](QTreeWidgetItem* item, QPoint position) { RunHandler([&] { OnRClickTree(item, position); }); });
}

void CPDFVKView::BuildRootNode()
{
    const CosDoc cosDoc = PDModel::CosDocOf(m_pDoc);
    m_pRoot = CreateNode(cosDoc, Cos::Root(cosDoc), nullptr, {});
    m_pRoot->InsertIntoTree(*m_tree);
    // The root must be in the tree before it can become the current item.
    m_pRoot->Select();
}

void CPDFVKView::RestoreRect()
{
    const QWidget& beside = parentWidget() != nullptr ? *parentWidget() : *this;
    // Without a saved rectangle the window opens at the top right corner of the host's window, and
    // FitOnScreen pulls it back if it sticks out.
    const QRect firstRect(beside.frameGeometry().topRight(), kFirstSize);
    setGeometry(FitOnScreen(g_treeWindowRect.isEmpty() ? firstRect : g_treeWindowRect, *beside.screen()));
}

void CPDFVKView::SavePlacement() const
{
    // Earlier moves and resizes would overwrite the saved split with one that was never applied. A
    // maximised or minimised geometry is not kept either, so the next window opens at its normal
    // size.
    if (!m_placed || windowState() != Qt::WindowNoState)
        return;
    g_treeWindowRect = geometry();
    g_splitPosition = m_splitter->GetPos();
}

void CPDFVKView::RunHandler(const std::function<void()>& handler)
{
    if (m_disposed)
        return;
    // Handlers nest, for instance when a command changes the selection: the count then goes from 1
    // to 2 and back. The rollback also restores it when an exception passes.
    const QScopedValueRollback running(m_runningHandlers, m_runningHandlers + 1);
    // Whatever goes wrong after the document has closed is only its closing.
    if (const std::optional<HostError> error = Attempt(handler); error && !m_disposed)
        Alert(error->Text());
    // The handler may have deleted nodes, and Dispose may have run while it waited in a dialog, so
    // the flag is read again.
    if (!m_disposed)
        AlertOnError([this] { FollowCurrentItem(); });
}

void CPDFVKView::RunCommand(Command command)
{
    RunHandler([&] { (this->*command)(); });
}

void CPDFVKView::RunNodeCommand(NodeCommand command, CPDFNodeCos* node)
{
    RunHandler([&] {
        // A null node, such as from a double click that yields no node, ends here without an
        // alert.
        if (ValidateNode(node, true))
            (this->*command)(*node);
    });
}
