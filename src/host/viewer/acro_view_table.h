// The AcroView table, in three parts. Its operations serve the current Viewer.
#pragma once

namespace host {

class Tables;

/// Alerts, documents, tools and selections.
void BindViewerOperations(Tables& tables);
void BindMenuOperations(Tables& tables);
void BindPageViewOperations(Tables& tables);

} // namespace host
