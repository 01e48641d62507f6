#include "host/core/notifications.h"

#include "host/core/error.h"

namespace host {

void Notifications::Register(Notification notification, Callback<NotificationProc> callback, void* clientData)
{
    if (!callback)
        throw ErrorOfCode(ErrorCode::BadParameter);
    m_listeners.push_back({notification, callback, clientData});
}

void Notifications::Broadcast(Notification notification, DocRef doc) const
{
    // A copy, since a listener may register another.
    for (const Listener& listener : std::vector(m_listeners)) {
        if (listener.notification != notification)
            continue;
        if (const auto error = Attempt([&] { listener.callback.proc(doc, listener.clientData); }))
            qWarning("A plug-in failed on a notification: %s", error->what());
    }
}

} // namespace host
