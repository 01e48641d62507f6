#include "child_process.h"

#include <QDeadlineTimer>

#include <sys/prctl.h>

#include <csignal>

namespace {

/// For a program to end by itself when asked, as the X server does when it removes its lock file.
constexpr milliseconds kEndingTime = std::chrono::seconds(3);

int Msecs(milliseconds time)
{
    return static_cast<int>(time.count());
}

/// In the child, before it runs the program: the kernel ends it when the test ends, however the test ends.
void DieWithParent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

void Prepare(QProcess& process, const QProcessEnvironment& environment)
{
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier(DieWithParent);
}

} // namespace

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                           const QString& log, Output output)
{
    Prepare(m_process, environment);
    m_process.setStandardErrorFile(log, QIODevice::Append);
    if (output == Output::Log)
        m_process.setStandardOutputFile(log, QIODevice::Append);
    m_process.start(program, arguments);
    m_started = m_process.waitForStarted();
}

ChildProcess::~ChildProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (m_process.waitForFinished(Msecs(kEndingTime)))
        return;
    m_process.kill();
    m_process.waitForFinished();
}

std::optional<int> ChildProcess::WaitForExit(milliseconds limit)
{
    if (!m_process.waitForFinished(Msecs(limit)) || m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

std::optional<QByteArray> ChildProcess::ReadLine(milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return std::nullopt;
    }
    return m_process.readLine().trimmed();
}

ToolResult RunFor(milliseconds limit, const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment)
{
    QProcess process;
    Prepare(process, environment);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(Msecs(limit))) {
        process.kill();
        process.waitForFinished();
        return {.errors = (program + ": " + process.errorString()).toUtf8()};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {.errors = (program + ": " + process.errorString()).toUtf8()};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}
