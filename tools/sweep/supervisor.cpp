/*
 * Runs the sweep of one file in a child process and turns its messages and its end into an
 * Outcome. Run copies the file into a temporary folder, starts this same program on the copy, lets
 * Listen read until the worker ends or breaks a limit, and then judges. Take keeps the stage,
 * step, counts and verdict up to date as messages arrive, and Fail puts the stage and step before
 * its reason. A Supervisor serves for one run, because the counts and steps are moved out into the
 * result.
 */
#include "supervisor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

/// In any script, so many characters fit into a file name.
constexpr int kMaxNameLength = 60;
constexpr int kShownErrorLines = 30;
/// Memory grows by at most a few gigabytes a second, so a look this often overshoots the limit by little.
constexpr std::chrono::milliseconds kMemoryLookInterval{100};
constexpr std::int64_t kMegabyte = 1 << 20;

/// What the process holds in memory now: its resident pages. 0 when it is gone.
std::int64_t ResidentBytes(qint64 processId)
{
    // The second number is the resident size in pages. If the file cannot be read, both numbers
    // stay 0. With pages of 4096 bytes, 1000 pages give 4096000 bytes.
    std::ifstream statm("/proc/" + std::to_string(processId) + "/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class Supervisor {
public:
    explicit Supervisor(const Limits& limits) : m_limits(limits), m_deadline(limits.step) {}

    Outcome Run(const fs::path& file);

private:
    void StartWorker(const QString& copy);
    void Listen();
    void Take(const Message& message);
    /// Ends the timing of the step that was going on, and begins that of the next, if there is one.
    void TimeStep(const QString& next = {});
    Outcome Fail(const QString& reason);
    QString LastErrors();

    const Limits m_limits;
    QDeadlineTimer m_deadline;
    bool m_overMemory = false;
    // Declared before m_worker and so destroyed after it: the process is gone by the time its
    // folder is removed.
    QTemporaryDir m_folder;
    QProcess m_worker;
    QString m_stage = "start";
    QString m_step;
    // Empty until the worker reports one. A worker that ends with status 0 but without a verdict
    // counts as failed.
    std::optional<Message> m_verdict;
    Counts m_counts;
    QString m_timedStep;
    QElapsedTimer m_stepTime;
    std::vector<TimedStep> m_slowestSteps;
};

Outcome Supervisor::Run(const fs::path& file)
{
    if (!m_folder.isValid())
        return Fail(m_folder.errorString());
    // The end of the name is kept, and with it the extension: a name of 80 characters loses its
    // first 20.
    const QString copy = m_folder.filePath(QFile::decodeName(file.filename().c_str()).right(kMaxNameLength));
    if (std::error_code error; !fs::copy_file(file, QFile::encodeName(copy).toStdString(), error))
        return {Topic::Skipped, "It cannot be copied: " + QString::fromStdString(error.message())};
    // The copy takes over the permissions of the original, and the worker could not write to a
    // read-only one.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    StartWorker(copy);
    if (!m_worker.waitForStarted())
        return Fail(m_worker.errorString());
    Listen();
    TimeStep();

    // Listen leaves a running worker only at a limit, and m_overMemory tells which one. This comes
    // before a look at the verdict, so a worker that reports success and then hangs still fails.
    if (m_worker.state() != QProcess::NotRunning) {
        m_worker.kill();
        m_worker.waitForFinished(-1);
        if (m_overMemory)
            return Fail(QString("It held more than %1 MB of memory").arg(m_limits.residentBytes / kMegabyte));
        return Fail(QString("No progress for %1 seconds").arg(m_limits.step.count()));
    }
    // A crash has to be told apart before the exit code is read as a status that the worker chose
    // itself.
    if (m_worker.exitStatus() == QProcess::CrashExit)
        return Fail(QString("Crashed with signal %1").arg(m_worker.exitCode()) + LastErrors());
    if (m_worker.exitCode() != 0 || !m_verdict)
        return Fail(QString("Ended with status %1").arg(m_worker.exitCode()) + LastErrors());
    if (m_verdict->topic == Topic::Failed)
        return Fail(m_verdict->text);
    return {m_verdict->topic, m_verdict->text, std::move(m_counts), std::move(m_slowestSteps)};
}

void Supervisor::StartWorker(const QString& copy)
{
    // Whatever a worker leaves behind goes with the folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", m_folder.path());
    environment.insert("XDG_RUNTIME_DIR", m_folder.path());
    m_worker.setProcessEnvironment(environment);
    m_worker.setWorkingDirectory(m_folder.path());
    m_worker.start(QCoreApplication::applicationFilePath(), {"--" + kWorkerOption, copy}, QIODevice::ReadOnly);
    // The deadline has been running since construction. Setting it anew keeps the time for the
    // copy out of the worker's first step.
    m_deadline.setRemainingTime(m_limits.step);
}

void Supervisor::Listen()
{
    // Each wait lasts 100 ms at most, or less when the deadline is nearer: with 40 ms left it
    // waits 40. The result of the wait does not matter, because lines are taken even after the
    // worker has ended, and a timeout just leads to the next look at its memory.
    while (m_worker.state() != QProcess::NotRunning && !m_deadline.hasExpired()) {
        m_worker.waitForReadyRead(
            static_cast<int>(std::min<qint64>(m_deadline.remainingTime(), kMemoryLookInterval.count())));
        // Half a line stays in the buffer until its rest arrives. Lines that do not parse as a
        // message are dropped.
        while (m_worker.canReadLine()) {
            if (const std::optional<Message> message = ParseMessage(m_worker.readLine()))
                Take(*message);
        }
        // After the worker has ended its process id is 0, which yields 0 bytes and so never counts
        // as too much memory.
        if (ResidentBytes(m_worker.processId()) > m_limits.residentBytes) {
            m_overMemory = true;
            return;
        }
    }
}

void Supervisor::Take(const Message& message)
{
    switch (message.topic) {
    case Topic::Stage:
        m_stage = message.text;
        // Otherwise a failure before the new stage's first step would be blamed on the last step
        // of the old stage.
        m_step.clear();
        TimeStep(m_stage);
        break;
    case Topic::Step:
        m_step = message.text;
        // Only a step renews the limit. A new stage, a count or a verdict leaves the deadline as
        // it is.
        m_deadline.setRemainingTime(m_limits.step);
        TimeStep(m_stage + ", " + m_step);
        break;
    case Topic::Passed:
    case Topic::Failed:
    case Topic::Skipped:
        m_verdict = message;
        TimeStep();
        break;
    // Other topics are counted by their text: the same text reported three times gives 3.
    default: ++m_counts[message.topic][message.text];
    }
}

void Supervisor::TimeStep(const QString& next)
{
    // An empty name means that nothing is being timed, as before the first message or after a
    // verdict. That makes the closing call in Run harmless when the verdict has already ended the
    // timing.
    if (!m_timedStep.isEmpty())
        KeepSlowest(m_slowestSteps, {std::chrono::milliseconds(m_stepTime.elapsed()), m_timedStep});
    m_timedStep = next;
    m_stepTime.start();
}

Outcome Supervisor::Fail(const QString& reason)
{
    // Before the first stage is reported the place is "start". Later it is the stage, with the
    // step if one has begun.
    const QString place = m_step.isEmpty() ? m_stage : m_stage + ", " + m_step;
    return {Topic::Failed, place + ": " + reason, std::move(m_counts), std::move(m_slowestSteps)};
}

/// The head of a sanitizer's report, or else the last that the worker said.
QString Supervisor::LastErrors()
{
    const QStringList lines = QString::fromUtf8(m_worker.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    const auto report = std::ranges::find_if(
        lines, [](const QString& line) { return line.contains("Sanitizer") || line.contains("runtime error"); });
    // Without a report the last 30 lines are shown: of 100 lines those from index 70, while 12
    // lines give -18, which is raised to 0 to show them all. A report found at index 40 shows 40
    // to 69.
    const qsizetype first = report != lines.end() ? report - lines.begin() : lines.size() - kShownErrorLines;
    return '\n' + lines.mid(std::max<qsizetype>(first, 0), kShownErrorLines).join(u'\n');
}

} // namespace

void KeepSlowest(std::vector<TimedStep>& steps, TimedStep step)
{
    // The order is descending, and a step goes behind others of equal time. With 9, 7, 7, 5, 3
    // kept, another 7 lands at index 3 and pushes out the 3, while a 2 would land at index 5 and
    // is not inserted.
    const auto place = std::ranges::upper_bound(steps, step.time, std::greater(), &TimedStep::time);
    if (place - steps.begin() < static_cast<std::ptrdiff_t>(kSlowestStepsKept))
        steps.insert(place, std::move(step));
    if (steps.size() > kSlowestStepsKept)
        steps.pop_back();
}

Outcome SuperviseFile(const fs::path& file, const Limits& limits)
{
    return Supervisor(limits).Run(file);
}
