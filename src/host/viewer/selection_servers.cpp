/*
 * Maps each selection type to the server registered last for it. Only pointers are kept, so a
 * server must outlive its use here.
 */
#include "host/viewer/selection_servers.h"

#include "host/core/error.h"

#include <QObject>

namespace host {

void SelectionServers::Register(const SelectionServer* server)
{
    if (server == nullptr || !server->getType)
        throw ErrorOfCode(ErrorCode::BadParameter);
    // The type is asked before the map changes, so a failing getType leaves it intact.
    if (const auto error = Attempt([&] { m_servers.insert_or_assign(server->getType.proc(), server); }))
        throw Error(*error);
}

const SelectionServer& SelectionServers::OfType(Atom type) const
{
    const auto found = m_servers.find(type);
    if (found == m_servers.end())
        throw Error(ErrorCode::BadParameter, QObject::tr("No plug-in serves this type of selection."));
    return *found->second;
}

} // namespace host
