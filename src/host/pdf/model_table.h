#pragma once

namespace host {

class Tables;

/// Binds the PDModel table, except for its font operations.
void BindPDModel(Tables& tables);

} // namespace host
