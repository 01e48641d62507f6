#pragma once

#include "host/core/singular.h"
#include "hostapi/acro_view.h"

#include <map>

namespace host {

class SelectionServers : public Singular<SelectionServers> {
public:
    /// Throws for a server that does not tell its type.
    void Register(const SelectionServer* server);
    /// Throws when no server has the type.
    const SelectionServer& OfType(Atom type) const;

private:
    std::map<Atom, const SelectionServer*> m_servers;
};

} // namespace host
