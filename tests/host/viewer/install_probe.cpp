// A plug-in that install_test.cpp puts into an installed viewer's plug-ins folder. Once the viewer has started, it
// chooses the help command as a user would, prints the path of the document that opened, and ends the program.
// Should anything else happen, it ends the program at once with a status of its own, and prints why.
#include "hostapi/handshake.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr auto kHelpCommand = "MRVN:PDFVellumKitHelp";
constexpr std::chrono::milliseconds kAlertCheck(100);
constexpr std::chrono::seconds kPatience(60);

enum Status : int { kNoHelpCommand = 2, kAlert, kTooSlow, kNothingOpened };

QWidget* g_mainWindow = nullptr;

void PrintLine(const QString& line)
{
    std::puts(qPrintable(line));
    std::fflush(stdout);
}

/// Also from inside a dialog's event loop, which would never return.
[[noreturn]] void Stop(Status status, const QString& reason)
{
    PrintLine(reason);
    std::_Exit(status);
}

QAction* FindMenuItem(const QString& name)
{
    for (const QMenu* const menu : g_mainWindow->findChildren<QMenu*>()) {
        for (QAction* const item : menu->actions()) {
            if (item->objectName() == name)
                return item;
        }
    }
    return nullptr;
}

/// The active tab's tooltip gives the document's path.
QString ActiveDocumentPath()
{
    const auto* const tabs = g_mainWindow->findChild<QTabWidget*>();
    if (tabs == nullptr || tabs->currentIndex() < 0)
        return {};
    return QTextDocumentFragment::fromHtml(tabs->tabToolTip(tabs->currentIndex())).toPlainText();
}

/// An alert, or any other modal dialog, would wait for a user who is not there.
void WatchForDialogs()
{
    auto* const timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (const QWidget* const dialog = QApplication::activeModalWidget()) {
            QString text = "A dialog came up: " + dialog->windowTitle();
            for (const QLabel* const label : dialog->findChildren<QLabel*>())
                text += '\n' + label->text();
            Stop(kAlert, text);
        }
    });
    timer->start(kAlertCheck);
    QTimer::singleShot(kPatience, [] { Stop(kTooSlow, "The viewer did not get as far as the help command."); });
}

void ChooseHelp()
{
    QAction* const help = FindMenuItem(kHelpCommand);
    if (help == nullptr)
        Stop(kNoHelpCommand, "There is no help command: the plug-in was not loaded.");
    help->trigger();
    const QString path = ActiveDocumentPath();
    if (path.isEmpty())
        Stop(kNothingOpened, "No document was opened.");
    PrintLine(path);
    QCoreApplication::exit(EXIT_SUCCESS);
}

bool Init()
{
    WatchForDialogs();
    // The viewer enters its event loop once it has loaded every plug-in.
    QTimer::singleShot(0, &ChooseHelp);
    return true;
}

bool Handshake(HandshakeVersion, HandshakeRecord& record)
{
    record.init.proc = &Init;
    return true;
}

bool Setup(HandshakeVersion version, StartupData& startup)
{
    startup.handshake.proc = &Handshake;
    return version == kHandshakeVersion;
}

} // namespace

extern "C" Q_DECL_EXPORT bool PlugInMain(HandshakeVersion hostVersion, HandshakeVersion* agreedVersion,
                                         SetupProc* setup, const HostWindowData* windowData)
{
    g_mainWindow = windowData->mainWindow;
    *agreedVersion = hostVersion;
    *setup = &Setup;
    return true;
}
