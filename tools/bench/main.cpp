// Measures the project's speed and memory against baselines that do the same work by the shortest way, within one
// run, and prints each ratio with its bound. It needs no display.
#include "benchmarks.h"
#include "child.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <iostream>

namespace {

constexpr int kUsageError = 2;

QtMessageHandler g_defaultHandler = nullptr;

/// The offscreen platform warns of each window feature that it lacks, which tells nothing here.
void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        g_defaultHandler(type, context, message);
}

struct Benchmark {
    const char* name;
    double bound;
    Measure measure;
};

const Benchmark kBenchmarks[] = {
    // A new process until its first page is painted: 2,500 pages against one.
    {"open", 1.5, &MeasureOpen},
    // The tree window expanding and then refreshing an array and a dictionary of 100,000 entries, at worst, against
    // a bare tree widget filled with as many rows.
    {"expand", 3, &MeasureExpand},
    // Expanding a /Kids of 10,000 pages against an array of as many plain dictionaries.
    {"pages", 2, &MeasurePages},
    // Selecting a stream of 10 MB of text against MuPDF decoding it into a bare text edit.
    {"stream", 2, &MeasureStream},
    // A move of the Spanner Tool that finds nothing on a page of 100,000 elements, against rendering the page.
    {"hover", 0.25, &MeasureHover},
    // The same for the first move, which parses the page.
    {"first-hover", 2, &MeasureFirstHover},
    // Resident memory after 10,000 moves against after 100.
    {"hover-memory", 1.05, &MeasureHoverMemory},
    // The search engine looking for a text that is nowhere in 60,000 objects and 20 MB of streams, against MuPDF
    // loading every object and decoding every stream.
    {"search", 2, &MeasureSearch},
    // The growth of the peak of memory in both.
    {"search-memory", 2, &MeasureSearchMemory},
    // A click on the page of a tree of 4,000 nested /Pages nodes, against the same with 1,000. The finders take time
    // in proportion to the depth, which gives 4. The rest is the tree widget's layout of a chain of expanded rows,
    // which costs time in the rows times the depth: QTreeWidget, which the design keeps, cannot lay such a chain out
    // in linear time. A return to time in the square of the depth gives 16, which 8 still fails.
    {"deep-pages", 8, &MeasureDeepPages},
    // A zoom on a page whose content takes seconds to run, until its picture is shown, against the first drawing
    // of that page: the content runs once.
    {"zoom", 0.2, &MeasureZoom},
};

/// False when the ratio is over its bound.
bool Run(const Benchmark& benchmark, Documents& documents)
{
    const double ratio = benchmark.measure(documents);
    const bool isWithin = ratio <= benchmark.bound;
    std::printf("%s %.3g %g %s\n", benchmark.name, ratio, benchmark.bound, isWithin ? "ok" : "over");
    std::fflush(stdout);
    return isWithin;
}

int RunBenchmarks(const QString& only)
{
    Documents documents;
    bool allWithin = true;
    bool ranAny = false;
    for (const Benchmark& benchmark : kBenchmarks) {
        if (!only.isEmpty() && only != benchmark.name)
            continue;
        ranAny = true;
        allWithin &= Run(benchmark, documents);
    }
    if (!ranAny) {
        std::cerr << "There is no benchmark named " << only.toStdString() << '\n';
        return kUsageError;
    }
    return allWithin ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

void Detail(const QString& benchmark, const QString& what, double value)
{
    std::cerr << "  " << benchmark.toStdString() << ": " << what.toStdString() << " " << value << '\n';
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(&FilterMessage);
    const QApplication application(argc, argv);

    const QCommandLineOption child(kChildOption, "Does one side of a benchmark in this process.", "MODE");
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(child);
    parser.addPositionalArgument("NAME", "The one benchmark to run; all run without it.", "[NAME]");
    parser.process(application);

    const QStringList arguments = parser.positionalArguments();
    try {
        if (parser.isSet(child))
            return arguments.size() == 1 ? RunChild(parser.value(child), arguments.front()) : kUsageError;
        if (arguments.size() > 1)
            parser.showHelp(kUsageError);
        return RunBenchmarks(arguments.value(0));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
