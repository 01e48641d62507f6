#pragma once

namespace host {

class Tables;

void BindCos(Tables& tables);

} // namespace host
