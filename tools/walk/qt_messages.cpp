#include "qt_messages.h"

#include <mutex>

namespace {

std::mutex g_lock;
QStringList g_messages;

/// The offscreen platform's, of what it leaves out, and the font engine's, when text from a file is in a script
/// that no font on the machine can shape.
const QStringList kPlatformNotes = {"This plugin does not support", "OpenType support missing for"};

void Keep(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const bool isNote =
        std::ranges::any_of(kPlatformNotes, [&](const QString& note) { return message.contains(note); });
    if (type == QtDebugMsg || type == QtInfoMsg || isNote)
        return;
    const std::scoped_lock lock(g_lock);
    g_messages += "Qt says: " + message;
}

} // namespace

void KeepQtMessages()
{
    qInstallMessageHandler(&Keep);
}

QStringList TakeQtMessages()
{
    const std::scoped_lock lock(g_lock);
    return std::exchange(g_messages, {});
}
