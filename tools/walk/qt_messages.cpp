#include "qt_messages.h"

#include <mutex>

namespace {

std::mutex g_lock;
QStringList g_messages;

void Keep(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith("This plugin does not support"))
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
