// Programs that the test starts. Each ends with the test, on every path.
#pragma once

#include "support/external_tools.h"

#include <QProcess>

#include <chrono>
#include <optional>

using std::chrono::milliseconds;

/// A program that runs beside the test. It is killed when this object goes, and when the test itself dies.
class ChildProcess {
public:
    /// Where standard output goes. Standard error always goes to the log.
    enum class Output { Log, Test };

    ChildProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                 const QString& log, Output output = Output::Log);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_started; }
    /// The exit code, once it ended by itself within the limit; nullopt if it crashed or runs still.
    std::optional<int> WaitForExit(milliseconds limit);
    /// The next line of its standard output, within the limit, when that comes to the test.
    std::optional<QByteArray> ReadLine(milliseconds limit);
    QString Error() const { return m_process.errorString(); }

private:
    QProcess m_process;
    bool m_started = false;
};

/// Runs a program to its end, or kills it after the limit: then its status is -1.
ToolResult RunFor(milliseconds limit, const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment);
