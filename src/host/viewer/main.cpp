/*
 * Starts the viewer: reads the command line, builds the window, loads the plug-ins, opens the
 * named files and runs the event loop. The command line is read under a short-lived
 * QCoreApplication, which must be gone before the real one is made, since Qt allows one at a time.
 * Once main has handed over the guard, events of the main thread are delivered through it.
 */
#include "host/viewer/document_tabs.h"
#include "host/viewer/viewer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>
#include <QThread>

#include <array>

namespace {

constexpr const char* kProgramName = "vellumkit";

/// Qt's own options, which QApplication takes out of the arguments: -style Fusion, --platformtheme=NAME, -reverse.
constexpr std::array kQtOptionsWithValue = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                            "display",         "geometry",           "style",         "stylesheet",
                                            "qmljsdebugger"};
constexpr std::array kQtFlags = {"reverse", "widgetcount"};

/// The last resort: whatever escapes an event's handler becomes an alert, and the program goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // The QPointer is null until main sets it and again once the guard is destroyed, so events
        // at either end go straight to Qt. Other threads bypass the guard, because its alerts are
        // widgets and belong to the main thread.
        if (guard == nullptr || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        // Keeps this value when the handler fails, so Qt takes the event as dealt with.
        bool handled = true;
        guard->Run([&] { handled = QApplication::notify(receiver, event); }, host::Guard::Report::Later);
        return handled;
    }

    QPointer<host::Guard> guard;
};

struct Options {
    QStringList files;
    std::optional<QString> plugInsFolder;
};

/// Ends the program for --help, --version and mistakes. None of these needs a display.
Options ReadCommandLine(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("A small PDF viewer that hosts the PDFVellumKit plug-in.\n"
                                     "Qt's own options are taken too, such as -style Fusion.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption plugIns("plugins", "Loads the plug-ins (*.api) from <DIR>.", "DIR");
    parser.addOption(plugIns);
    // They are left to QApplication; the help names them as Qt's.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The parser ends the program at an option it does not know, so Qt's must be declared. The
    // value name matters too: without it, the Fusion of "-style Fusion" would count as a file to
    // open.
    for (const char* const name : kQtOptionsWithValue) {
        QCommandLineOption option(name, {}, "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* const name : kQtFlags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument("files", "The documents to open.", "[FILE.pdf ...]");
    parser.process(application);
    return {parser.positionalArguments(), parser.isSet(plugIns) ? std::optional(parser.value(plugIns)) : std::nullopt};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(kProgramName);
    QCoreApplication::setApplicationVersion(VELLUMKIT_VERSION);
    const Options options = ReadCommandLine(argc, argv);

    Application application(argc, argv);
    host::Viewer viewer;
    application.guard = &host::Guard::Current();

    // The plug-ins' windows do not keep the program alive.
    QApplication::setQuitOnLastWindowClosed(false);
    // Queued, so that closeEvent has returned before the event loop is told to end.
    QObject::connect(
        &viewer.Window(), &host::MainWindow::Closed, &application, [] { QCoreApplication::exit(); },
        Qt::QueuedConnection);

    viewer.Window().show();
    // The folder must be set before LoadPlugIns, and the plug-ins come before the first document
    // is opened.
    viewer.plugInsFolder = options.plugInsFolder.value_or(viewer.plugInsFolder);
    viewer.LoadPlugIns();
    for (const QString& file : options.files)
        viewer.Window().Tabs().Open(file);
    return QApplication::exec();
}
