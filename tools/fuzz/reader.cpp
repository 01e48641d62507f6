/*
 * Builds the shared reader on the first call, setting the platform variable before QApplication
 * reads it.
 */
#include "reader.h"

#include <QApplication>

HostileInput& Reader()
{
    [[maybe_unused]] static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static const QApplication application(argc, argv);
    static HostileInput reader;
    return reader;
}
