#pragma once

namespace host {

class Tables;

/// Binds the Forms table.
void BindForms(Tables& tables);

} // namespace host
