#pragma once

namespace host {

class Tables;

void BindCosValues(Tables& tables);
void BindCosContainers(Tables& tables);
void BindCosCreation(Tables& tables);

/// Binds the whole Cos table.
inline void BindCos(Tables& tables)
{
    BindCosValues(tables);
    BindCosContainers(tables);
    BindCosCreation(tables);
}

} // namespace host
