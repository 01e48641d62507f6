// Walks the viewer and the plug-in at random, from a seed, for so many steps. A fault ends the walk with the seed
// and the step, so that the same walk can be taken again up to it.
#include "qt_messages.h"
#include "walk.h"
#include "watchdog.h"

#include <QApplication>
#include <QCommandLineParser>

#include <iostream>

namespace {

// Differs from EXIT_FAILURE, so a caller can tell a wrong command line from a walk that found a
// fault.
constexpr int kUsageError = 2;

int TakeWalk(std::uint32_t seed, int steps, std::chrono::seconds limit, bool trace)
{
    // The walk holds on to the watchdog's service while it lives, so the watchdog is created first
    // and destroyed last.
    Watchdog watchdog(seed, limit);
    Walk walk(seed, watchdog);
    // Declared outside the try block for the handler to name it. Step 0 is the start, before the
    // first random step.
    int step = 0;
    try {
        watchdog.Begin(step, "the start");
        walk.Begin();
        for (step = 1; step <= steps; ++step) {
            walk.Step(step);
            if (trace)
                std::cerr << "walk: " << step << ": " << walk.LastStep().toStdString() << '\n';
        }
    } catch (const Fault& fault) {
        // The step that failed becomes the length of the replay: a fault at step 17 gives --steps
        // 17, which ends with that same step.
        std::cout << "walk: seed " << seed << " failed at step " << step << " (" << walk.LastStep().toStdString()
                  << "): " << fault.what() << '\n'
                  << "walk: replay with --seed " << seed << " --steps " << step << " --trace\n";
        return EXIT_FAILURE;
    }
    std::cout << walk.Totals().toStdString() << "walk: seed " << seed << ", " << steps << " steps: passed\n";
    // The walk is destroyed on return, and this puts its teardown under the watchdog too, as step
    // 301 of a walk of 300.
    watchdog.Begin(steps + 1, "the end");
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application is constructed, which is when Qt chooses its platform
    // plug-in.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    KeepQtMessages();

    const QCommandLineOption seed("seed", "Where the random choices start.", "N", "1");
    const QCommandLineOption steps("steps", "How many steps to take.", "N", "300");
    const QCommandLineOption limit("limit", "A step fails when it takes longer.", "SECONDS", "60");
    const QCommandLineOption trace("trace", "Tells each step as it is taken.");
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({seed, steps, limit, trace});
    parser.process(application);

    bool seedIsNumber = false;
    const std::uint32_t seedValue = parser.value(seed).toUInt(&seedIsNumber);
    // A limit that is not a number reads as 0 and is refused like 0 itself. showHelp ends the
    // program, so the walk below starts only with accepted values.
    if (!seedIsNumber || parser.value(steps).toInt() < 0 || parser.value(limit).toInt() <= 0)
        parser.showHelp(kUsageError);
    return TakeWalk(seedValue, parser.value(steps).toInt(), std::chrono::seconds(parser.value(limit).toInt()),
                    parser.isSet(trace));
}
