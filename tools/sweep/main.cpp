// Drives the plug-in through PDF files as a user would, and tells which of them bring out a fault.
#include "summary.h"
#include "worker.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QThreadPool>

#include <iostream>
#include <mutex>
#include <span>

namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;
constexpr std::int64_t kMegabyte = 1 << 20;
// The host caps MuPDF at 2 GB. AddressSanitizer's padding and quarantine about double what a process holds.
#ifdef __SANITIZE_ADDRESS__
constexpr const char* kMemoryLimit = "8192";
#else
constexpr const char* kMemoryLimit = "4096";
#endif

/// Folders give their PDF files, at any depth. The names stay bytes, for they need not be text in any encoding.
std::vector<fs::path> ListFiles(const std::vector<fs::path>& paths)
{
    std::vector<fs::path> files;
    for (const fs::path& path : paths) {
        if (fs::is_regular_file(path)) {
            files.push_back(path);
            continue;
        }
        for (const auto& entry :
             fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied)) {
            std::error_code brokenLink;
            if (qstricmp(entry.path().extension().c_str(), ".pdf") == 0 && entry.is_regular_file(brokenLink))
                files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

/// As they were given, where the parser has only their text.
std::vector<fs::path> PathsOf(const QCommandLineParser& parser, std::span<char*> arguments)
{
    const QStringList texts = parser.positionalArguments();
    return {arguments.end() - texts.size(), arguments.end()};
}

int SweepFiles(const std::vector<fs::path>& files, int jobs, const Limits& limits)
{
    Summary summary;
    std::mutex summaryLock;
    QThreadPool pool;
    pool.setMaxThreadCount(jobs);
    for (const fs::path& file : files) {
        pool.start([&] {
            QElapsedTimer timer;
            timer.start();
            const Outcome outcome = SuperviseFile(file, limits);
            const std::scoped_lock lock(summaryLock);
            summary.Add(file, outcome, std::chrono::milliseconds(timer.elapsed()));
        });
    }
    pool.waitForDone();
    summary.PrintTotals();
    return summary.HasFailures() ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);

    const QCommandLineOption jobs({"j", "jobs"}, "Files to sweep at a time.", "N",
                                  QString::number(QThread::idealThreadCount()));
    const QCommandLineOption limit("limit", "A file fails when one step takes longer.", "SECONDS", "180");
    const QCommandLineOption memory("memory", "A file fails when its process holds more.", "MB", kMemoryLimit);
    const QCommandLineOption worker(kWorkerOption, "Sweep in this process, for a debugger. Writes to the file.",
                                    "COPY");
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addHelpOption();
    parser.addOptions({jobs, limit, memory, worker});
    parser.addPositionalArgument("PATH", "A PDF file, or a folder of them.", "PATH...");
    parser.process(application);

    if (parser.isSet(worker)) {
        SweepFile(parser.value(worker));
        return EXIT_SUCCESS;
    }
    const bool positive =
        parser.value(jobs).toInt() > 0 && parser.value(limit).toInt() > 0 && parser.value(memory).toLongLong() > 0;
    if (parser.positionalArguments().empty() || !positive)
        parser.showHelp(kUsageError);
    try {
        const Limits limits{std::chrono::seconds(parser.value(limit).toInt()),
                            parser.value(memory).toLongLong() * kMegabyte};
        return SweepFiles(ListFiles(PathsOf(parser, {argv, argv + argc})), parser.value(jobs).toInt(), limits);
    } catch (const fs::filesystem_error& error) {
        std::cerr << error.path1().string() << ": " << error.code().message() << '\n';
        return kUsageError;
    }
}
