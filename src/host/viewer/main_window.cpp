/*
 * Builds the main window's menus, toolbar and shortcuts, and keeps them in step with the active
 * document. Each command runs through the guard and then has the plug-ins' commands refreshed.
 * Control flows from an action to the active view, and state flows back through the tabs'
 * StateChanged signal to ShowState, which sets the title, page box, zoom text and enabled commands
 * anew. The document commands rely on ShowState having disabled them while no document is open.
 */
#include "host/viewer/main_window.h"

#include "host/viewer/captions.h"
#include "host/viewer/commands.h"
#include "host/viewer/document_tabs.h"
#include "host/viewer/tools.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>

namespace host {
namespace {

constexpr QSize kPreferredSize{900, 1000};
constexpr double kShareOfScreen = 0.85;

/// A plug-in's windows are windows of their own, such as the tree window beside this one. A person who works in
/// one of them opens, saves and quits with the same keys, unless a modal dialog waits for an answer.
QAction& FromEveryWindow(QAction& action)
{
    action.setShortcutContext(Qt::ApplicationShortcut);
    return action;
}

void PutOnToolBar(QAction& action, ToolBar& bar, const QString& iconName)
{
    action.setIcon(QIcon(":/viewer/icons/" + iconName + ".svg"));
    bar.addAction(&action);
}

} // namespace

MainWindow::MainWindow()
    : m_tabs(new DocumentTabs(this)), m_menus(new MenuBar(this)), m_pageNumber(new QSpinBox(this)),
      m_pageCount(new QLabel(this)), m_zoom(new QLabel(this))
{
    setCentralWidget(m_tabs);
    setMenuBar(m_menus);
    setContextMenuPolicy(Qt::NoContextMenu);
    // On a screen with 1920 by 1080 available, the share is 1632 by 918, so the window becomes 900
    // by 918.
    resize(kPreferredSize.boundedTo(screen()->availableSize() * kShareOfScreen));

    ToolBar& bar = AddToolBar(tr("Viewer"), "Viewer");
    // PlaceToolBar sorts by this number, so a bar with a negative order goes before the viewer's
    // own.
    bar.order = 0;
    AddFileCommands(bar);
    m_menus->AddMenu(tr("&Edit"), "Edit").AddSubmenu(tr("&Preferences"), "Prefs");
    Menu& view = m_menus->AddMenu(tr("&View"), "View");
    AddPageCommands(view, bar);
    AddZoomCommands(view, bar);
    AddHandTool(bar);
    Menu& help = m_menus->AddMenu(tr("&Help"), "Help");
    help.AddSubmenu(tr("Plug-in &Help"), "UsingExtensions");
    help.AddSubmenu(tr("&About Plug-ins"), "AboutExtensions");

    connect(m_tabs, &DocumentTabs::StateChanged, this, &MainWindow::ShowState);
    connect(&Tools::Current(), &Tools::ActiveChanged, this, &MainWindow::ShowState);
    // Must come after all commands are added, since it uses the actions and the list they fill. It
    // also disables the document commands until a document is opened.
    ShowState();
}

ToolBar& MainWindow::AddToolBar(const QString& title, const QString& name)
{
    auto* const bar = new ToolBar(title, name, this);
    addToolBar(bar);
    return *bar;
}

ToolBar* MainWindow::FindToolBar(const QString& name) const
{
    // Qt takes a null name as a match for any child, so without this check a request without a
    // name could return some unrelated bar.
    return name.isEmpty() ? nullptr : findChild<ToolBar*>(name);
}

void MainWindow::PlaceToolBar(ToolBar& bar, const ToolBarPosition& position)
{
    bar.order = position.order;
    // Every bar is added again, not just this one, because addToolBar can only append. Orders 0, 5
    // and -1 end up as -1, 0, 5, and bars of equal order stay as findChildren lists them.
    QList<ToolBar*> bars = findChildren<ToolBar*>();
    std::ranges::stable_sort(bars, {}, &ToolBar::order);
    for (ToolBar* each : bars)
        addToolBar(each); // Moves it to the end of the row.
}

// The popup test comes first, so no document is closed while a menu is open. If a document stays
// open, the window does too, and Closed is not emitted.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // An open menu runs an event loop of its own, which may be on top of a document's code.
    event->setAccepted(QApplication::activePopupWidget() == nullptr && m_tabs->CloseAll());
    if (event->isAccepted())
        Q_EMIT Closed();
}

void MainWindow::AddFileCommands(ToolBar& bar)
{
    Menu& menu = m_menus->AddMenu(tr("&File"), "File");
    PutOnToolBar(FromEveryWindow(
                     AddCommand(menu, "Open", tr("&Open..."), QKeySequence::Open, [this] { m_tabs->ChooseAndOpen(); })),
                 bar, "open");
    // Not passed through FromEveryWindow like its neighbours, so its shortcut keeps Qt's default,
    // which is bound to the window that holds the menu.
    AddDocumentCommand(menu, "Close", tr("&Close"), Qt::CTRL | Qt::Key_W,
                       [this](DocView& view) { m_tabs->Close(view); });
    menu.addSeparator();
    PutOnToolBar(FromEveryWindow(AddDocumentCommand(menu, "Save", tr("&Save"), QKeySequence::Save,
                                                    [this](DocView& view) { m_tabs->Save(view); })),
                 bar, "save");
    FromEveryWindow(AddDocumentCommand(menu, "SaveAs", tr("Save &As..."), Qt::CTRL | Qt::SHIFT | Qt::Key_S,
                                       [this](DocView& view) { m_tabs->ChooseAndSaveAs(view); }));
    menu.addSeparator();
    FromEveryWindow(AddCommand(menu, "Quit", tr("&Quit"), Qt::CTRL | Qt::Key_Q, [this] { close(); }));
    bar.addSeparator();
}

void MainWindow::AddPageCommands(Menu& menu, ToolBar& bar)
{
    // ShowState disables the matching command on the first and last page, so the sum stays within
    // the document. From index 4, turn(-1) asks for index 3.
    const auto turn = [](int pages) {
        return [pages](DocView& view) { view.Pages().GoToPage(view.Pages().PageIndex() + pages); };
    };
    m_previousPage = &AddDocumentCommand(menu, "PreviousPage", tr("&Previous Page"), Qt::Key_PageUp, turn(-1));
    m_nextPage = &AddDocumentCommand(menu, "NextPage", tr("&Next Page"), Qt::Key_PageDown, turn(1));
    // Only moves the focus to the page box; the jump itself follows from the box's valueChanged.
    AddDocumentCommand(menu, "GoToPage", tr("&Go to Page"), Qt::CTRL | Qt::Key_G, [this](DocView&) {
        m_pageNumber->setFocus();
        m_pageNumber->selectAll();
    });
    menu.addSeparator();

    m_pageNumber->setAccessibleName(tr("Page number"));
    m_pageNumber->setAlignment(Qt::AlignRight);
    m_pageNumber->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pageNumber->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    m_pageNumber->setFocusPolicy(Qt::ClickFocus);
    // Without this, typing 12 would go to page 1 on the way. The value is reported on Enter, on
    // leaving the box or on a step.
    m_pageNumber->setKeyboardTracking(false);
    m_pageNumber->setMinimumWidth(fontMetrics().horizontalAdvance("000000"));
    // The box counts from 1 and the view from 0, so 5 asks for index 4. ShowState blocks this
    // signal while it fills the box, so the view is not sent back to a page it already shows.
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int number) {
        if (DocView* view = m_tabs->Active())
            view->Pages().GoToPage(number - 1);
    });
    // The signal comes both on Enter and when the box loses focus. The focus test tells them
    // apart: after Enter the keys go back to the page, but focus that has gone elsewhere is not
    // pulled back.
    connect(m_pageNumber, &QSpinBox::editingFinished, this, [this] {
        if (DocView* view = m_tabs->Active(); view != nullptr && m_pageNumber->hasFocus())
            view->Pages().setFocus();
    });
    m_pageCount->setMargin(fontMetrics().averageCharWidth() / 2);

    PutOnToolBar(*m_previousPage, bar, "previous");
    PutOnToolBar(*m_nextPage, bar, "next");
    bar.addWidget(m_pageNumber);
    bar.addWidget(m_pageCount);
    bar.addSeparator();
}

void MainWindow::AddZoomCommands(Menu& menu, ToolBar& bar)
{
    QAction& in = AddDocumentCommand(menu, "ZoomIn", tr("Zoom &In"), {}, [](DocView& view) { view.Pages().ZoomIn(); });
    // Replaces the empty key passed above. The equal sign serves keyboards on which plus is its
    // shifted form.
    in.setShortcuts({Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal});
    QAction& out = AddDocumentCommand(menu, "ZoomOut", tr("Zoom &Out"), QKeySequence::ZoomOut,
                                      [](DocView& view) { view.Pages().ZoomOut(); });
    AddDocumentCommand(menu, "ActualSize", tr("&Actual Size"), Qt::CTRL | Qt::Key_1,
                       [](DocView& view) { view.Pages().SetZoom(1); });
    QAction& fit = AddDocumentCommand(menu, "FitPage", tr("&Fit Page"), Qt::CTRL | Qt::Key_0,
                                      [](DocView& view) { view.Pages().SetZoom(std::nullopt); });

    m_zoom->setAlignment(Qt::AlignCenter);
    m_zoom->setMinimumWidth(fontMetrics().horizontalAdvance("00000%"));
    PutOnToolBar(out, bar, "zoom_out");
    bar.addWidget(m_zoom);
    PutOnToolBar(in, bar, "zoom_in");
    PutOnToolBar(fit, bar, "fit");
    bar.addSeparator();
}

void MainWindow::AddHandTool(ToolBar& bar)
{
    m_hand = &AddDocumentCommand(bar, "Hand", tr("Hand Tool"), {}, [this](DocView&) {
        Tools::Current().Activate(Tools::Current().Hand());
        ShowState(); // Pressing the button again has unchecked it.
    });
    m_hand->setCheckable(true);
    PutOnToolBar(*m_hand, bar, "hand");
}

QAction& MainWindow::AddCommand(QWidget& holder, const QString& name, const QString& title, const QKeySequence& keys,
                                const std::function<void()>& run)
{
    QAction* const action = holder.addAction(title, keys);
    action->setObjectName(name);
    // Run answers false instead of throwing a failure, so the refresh follows a failed command as
    // well. The body is captured by value because it outlives this call.
    connect(action, &QAction::triggered, this, [run] {
        Guard::Current().Run(run);
        Commands::Current().Refresh();
    });
    return *action;
}

QAction& MainWindow::AddDocumentCommand(QWidget& holder, const QString& name, const QString& title,
                                        const QKeySequence& keys, const std::function<void(DocView&)>& run)
{
    // The dereference needs an open document. A disabled action is not triggered by click or
    // shortcut, so each document command must be in this list, which ShowState walks. The active
    // view is looked up at each run, not when the command is made.
    return *m_documentCommands.emplace_back(
        &AddCommand(holder, name, title, keys, [this, run] { run(*m_tabs->Active()); }));
}

void MainWindow::ShowState()
{
    DocView* const view = m_tabs->Active();
    const int count = view != nullptr ? view->Pages().PageCount() : 0;
    const int index = view != nullptr ? view->Pages().PageIndex() : 0;

    setWindowTitle(ViewerCaption(view != nullptr ? view->Title() : QString()));
    for (QAction* command : m_documentCommands)
        command->setEnabled(view != nullptr);
    // With 3 pages and index 2, next is off because 3 < 3 fails. Without a document both numbers
    // are 0 and both commands are off.
    m_previousPage->setEnabled(index > 0 && count > 0);
    m_nextPage->setEnabled(index + 1 < count);
    m_hand->setChecked(view != nullptr && &Tools::Current().Active() == &Tools::Current().Hand());

    // Without the blocker, the new range or value would emit valueChanged and be taken for a page
    // the user typed.
    const QSignalBlocker blocker(m_pageNumber);
    // With no pages the range is 0 to 0, and the 1 set next is clamped to 0. Otherwise it runs
    // from 1 to the count, so the range has to be set before the value.
    m_pageNumber->setRange(std::min(count, 1), count);
    m_pageNumber->setValue(index + 1);
    m_pageNumber->setEnabled(count > 0);
    m_pageCount->setText(tr("of %1").arg(count));
    m_pageCount->setEnabled(count > 0);
    const bool hasPage = view != nullptr && view->Pages().HasPage();
    // The zoom is a factor: 1.254 shows as 125%.
    m_zoom->setText(hasPage ? tr("%1%").arg(view->Pages().Layout().Zoom() * 100, 0, 'f', 0) : QString());
}

} // namespace host
