#pragma once

namespace host {

class Tables;

/// Binds the operations on colour spaces, patterns and extended graphics states.
void BindStateViews(Tables& tables);

} // namespace host
