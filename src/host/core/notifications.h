#pragma once

#include "hostapi/acro_view.h"

#include <vector>

namespace host {

/// Tells plug-ins what happens to documents.
class Notifications {
public:
    void Register(Notification notification, Callback<NotificationProc> callback, void* clientData);

    /// A listener that fails is logged, and stops neither the others nor the caller.
    void Broadcast(Notification notification, DocRef doc) const;

private:
    struct Listener {
        Notification notification{};
        Callback<NotificationProc> callback;
        void* clientData = nullptr;
    };

    std::vector<Listener> m_listeners;
};

} // namespace host
