#pragma once

#include "host/core/singular.h"
#include "host/viewer/closure.h"
#include "hostapi/acro_view.h"

#include <QAction>

#include <memory>
#include <vector>

namespace host {

/// A plug-in's menu item or toolbar button. Its object name is the name that it was registered with.
class Command : public QAction, public Referent<MenuItemRef>, public Referent<ToolButtonRef> {
public:
    void Execute() const;
    /// Asks the predicates again.
    void Refresh();

    Closure<ExecuteProc> execute;
    Closure<PredicateProc> enabled;
    Closure<PredicateProc> marked;
};

/// Owns the plug-ins' commands.
class Commands : public Singular<Commands> {
public:
    Command& Add(const QString& name);
    void Refresh();

private:
    std::vector<std::unique_ptr<Command>> m_commands;
};

} // namespace host
