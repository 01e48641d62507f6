// A display of the test's own: a virtual X server with a window manager, which no user's settings reach.
#pragma once

#include "child_process.h"

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <vector>

class Desktop {
public:
    /// The programs that it starts keep their settings in `home`, and write to logs in `logs`.
    Desktop(const QString& home, const QString& logs);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// Starts the server and the window manager, and waits for both. Empty, or what went wrong.
    QString Start();
    /// For the programs that are to show their windows here.
    QProcessEnvironment Environment() const;
    /// What the screen shows, or a null image before Start.
    QImage Grab() const;

private:
    QString WaitForServer();
    QString WaitForWindowManager() const;
    void Connect();

    QString m_home;
    QString m_logs;
    QString m_display;
    // Destroyed in reverse: the connection goes before the window manager, and both before the server.
    std::unique_ptr<ChildProcess> m_server;
    std::unique_ptr<ChildProcess> m_windowManager;
    std::vector<QByteArray> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
    std::unique_ptr<QGuiApplication> m_connection;
};
