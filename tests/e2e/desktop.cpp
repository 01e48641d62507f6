#include "desktop.h"

#include "patience.h"

#include <QDir>
#include <QScreen>

namespace {

constexpr auto kScreenSize = "1280x1024x24";

/// Folders of the desktop's own under `home`, as a fresh account has them.
void SetHome(QProcessEnvironment& environment, const QString& home)
{
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_RUNTIME_DIR", home + "/.runtime");
    QDir().mkpath(home + "/.runtime");
    QFile::setPermissions(home + "/.runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

Desktop::Desktop(const QString& home, const QString& logs) : m_home(home), m_logs(logs)
{
    QDir().mkpath(m_logs);
}

Desktop::~Desktop() = default;

QString Desktop::Start()
{
    if (QString error = WaitForServer(); !error.isEmpty())
        return error;
    Connect();
    m_windowManager = std::make_unique<ChildProcess>("openbox", QStringList(), Environment(), m_logs + "/openbox.log");
    if (!m_windowManager->Started())
        return "openbox did not start: " + m_windowManager->Error();
    return WaitForWindowManager();
}

QProcessEnvironment Desktop::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* const name : {"WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "QT_SCALE_FACTOR"})
        environment.remove(name);
    environment.insert("DISPLAY", m_display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    SetHome(environment, m_home);
    return environment;
}

QImage Desktop::Grab() const
{
    if (m_connection == nullptr)
        return {};
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

/// The server chooses a free display, and says which once it takes connections.
QString Desktop::WaitForServer()
{
    m_server = std::make_unique<ChildProcess>(
        "Xvfb", QStringList{"-displayfd", "1", "-screen", "0", kScreenSize, "-nolisten", "tcp", "-noreset"},
        QProcessEnvironment::systemEnvironment(), m_logs + "/xvfb.log", ChildProcess::Output::Test);
    if (!m_server->Started())
        return "Xvfb did not start: " + m_server->Error();
    const std::optional<QByteArray> number = m_server->ReadLine(kPatience);
    if (!number || number->isEmpty())
        return "Xvfb named no display";
    m_display = ':' + QString::fromLatin1(*number);
    return {};
}

/// The window manager has taken the screen once it answers for the desktops.
QString Desktop::WaitForWindowManager() const
{
    const auto answers = [this] {
        return RunFor(kPatience, "xdotool", {"get_num_desktops"}, Environment()).status == 0;
    };
    return Eventually(answers) ? QString() : "openbox did not take the screen";
}

/// The test's own connection to the display, through which it reads the screen.
void Desktop::Connect()
{
    m_arguments = {"e2e_tests", "-platform", "xcb", "-display", m_display.toLatin1()};
    for (QByteArray& argument : m_arguments)
        m_argv.push_back(argument.data());
    m_argc = static_cast<int>(m_argv.size());
    m_connection = std::make_unique<QGuiApplication>(m_argc, m_argv.data());
}
