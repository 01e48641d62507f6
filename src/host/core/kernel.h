#pragma once

#include "host/core/notifications.h"
#include "host/core/singular.h"
#include "host/core/tables.h"

#include <string>

namespace host {

/// What every plug-in needs of the host, with or without documents and windows. It binds the Core,
/// AcroSupport and ASExtra tables, and AcroView::Version and AcroView::RegisterNotification.
class Kernel : public Singular<Kernel> {
public:
    Kernel();

    ExtensionId NewExtension();
    /// Throws for an identifier that NewExtension has not issued.
    void CheckExtension(ExtensionId extension) const;

    Tables tables;
    Notifications notifications;
    std::string product = "VellumKit";

private:
    std::uint32_t m_extensionCount = 0;
};

} // namespace host
