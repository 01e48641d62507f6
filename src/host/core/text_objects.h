#pragma once

namespace host {

class Tables;

/// Binds the ASExtra table.
void BindTextObjects(Tables& tables);

} // namespace host
