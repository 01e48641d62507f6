/*
 * Runs one side of a benchmark in a process of its own and takes the first line that it prints as
 * the answer. The parent and the child look the mode up in the same table, which ties it to its
 * word on the command line and to the function that does the work.
 */
#include "child.h"

#include "benchmarks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <stdexcept>

namespace {

constexpr int kMaxWaitMilliseconds = 10 * 60 * 1000;

struct ModeName {
    ChildMode mode;
    const char* name;
    int (*run)(const QString& file);
};

constexpr ModeName kModes[] = {
    {ChildMode::Open, "open", &OpenUntilPainted},
    {ChildMode::SearchMemory, "search-memory", &SearchForMemory},
    {ChildMode::LoadMemory, "load-memory", &LoadForMemory},
};

const ModeName& Named(ChildMode mode)
{
    // Each ChildMode must have a row in kModes, as the result of the search is dereferenced at
    // once.
    return *std::ranges::find(kModes, mode, &ModeName::mode);
}

[[noreturn]] void Fail(QProcess& child, const QString& what)
{
    // The child is ended first, so that its error output is complete when it is read into the
    // message.
    child.kill();
    child.waitForFinished();
    throw std::runtime_error(QString("The child %1. It said: %2")
                                 .arg(what, QString::fromLocal8Bit(child.readAllStandardError()))
                                 .toStdString());
}

} // namespace

ChildAnswer AskChild(ChildMode mode, const QString& file, const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* const variable : {"TMPDIR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
        environment.insert(variable, folder);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder);

    const auto start = std::chrono::steady_clock::now();
    child.start(QCoreApplication::applicationFilePath(), {"--" + kChildOption, Named(mode).name, file});
    QElapsedTimer waited;
    waited.start();
    while (!child.canReadLine()) {
        // A wake-up may bring only part of a line, so the loop asks again. A child that ended
        // without a full line fails here at once.
        if (child.state() == QProcess::NotRunning || waited.hasExpired(kMaxWaitMilliseconds))
            Fail(child, "said nothing");
        child.waitForReadyRead(kMaxWaitMilliseconds);
    }
    // The time is taken before the wait for the child's end, so its shutdown does not count.
    ChildAnswer answer{child.readLine().trimmed(), std::chrono::steady_clock::now() - start};
    if (!child.waitForFinished(kMaxWaitMilliseconds) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != EXIT_SUCCESS)
        Fail(child, "failed");
    return answer;
}

int RunChild(const QString& mode, const QString& file)
{
    const auto named = std::ranges::find_if(kModes, [&](const ModeName& known) { return mode == known.name; });
    if (named == std::end(kModes))
        throw std::runtime_error("No such child mode: " + mode.toStdString());
    return named->run(file);
}
