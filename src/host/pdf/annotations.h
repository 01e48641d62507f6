#pragma once

namespace host {

class Tables;

/// Binds the annotation operations of the PDModel table.
void BindAnnotations(Tables& tables);

} // namespace host
