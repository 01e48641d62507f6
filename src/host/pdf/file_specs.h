#pragma once

namespace host {

class Tables;

/// Binds the file-specification operations of the PDModel table.
void BindFileSpecs(Tables& tables);

} // namespace host
