#include "host/viewer/commands.h"

#include "host/viewer/guard.h"

namespace host {
namespace {

bool Ask(const Closure<PredicateProc>& predicate, bool defaultAnswer)
{
    if (!predicate.callback)
        return defaultAnswer;
    bool answer = false;
    Guard::Current().RunPlugIn([&] { answer = predicate.callback.proc(predicate.clientData); }, Guard::Report::Later);
    return answer;
}

} // namespace

void Command::Execute() const
{
    if (execute.callback)
        Guard::Current().RunPlugIn([this] { execute.callback.proc(execute.clientData); });
}

void Command::Refresh()
{
    setEnabled(Ask(enabled, true));

    // Checkable only while marked, or a command that is never marked would show an empty box.
    const bool isMarked = Ask(marked, false);
    setChecked(false);
    setCheckable(isMarked);
    setChecked(isMarked);
}

Command& Commands::Add(const QString& name)
{
    Command& command = *m_commands.emplace_back(std::make_unique<Command>());
    command.setObjectName(name);
    QObject::connect(&command, &QAction::triggered, &command, [this, &command] {
        command.Execute();
        Refresh();
    });
    return command;
}

void Commands::Refresh()
{
    // By index, since a predicate is free to add commands.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (std::size_t i = 0; i < m_commands.size(); ++i)
        m_commands[i]->Refresh();
}

} // namespace host
