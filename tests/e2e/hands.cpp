#include "hands.h"

#include "child_process.h"
#include "patience.h"

namespace {

/// Between two keys, as a quick typist leaves: a menu that a key opens is there for the next.
constexpr auto kKeyDelay = "60";

QString Number(int value)
{
    return QString::number(value);
}

} // namespace

std::optional<WindowId> Hands::WaitForWindow(const QString& title) const
{
    const std::optional<QByteArray> found = Output({"search", "--sync", "--onlyvisible", "--name", title});
    if (!found)
        return std::nullopt;
    return QString::fromLatin1(found->split('\n').constFirst());
}

bool Hands::WaitUntilGone(const QString& title) const
{
    return Eventually([&] { return !Output({"search", "--onlyvisible", "--name", title}); });
}

bool Hands::Activate(const WindowId& window) const
{
    return Run({"windowactivate", "--sync", window});
}

bool Hands::Press(const QStringList& keys) const
{
    return Run(QStringList{"key", "--delay", kKeyDelay} + keys);
}

bool Hands::Type(const QString& text) const
{
    return Run({"type", "--delay", kKeyDelay, text});
}

bool Hands::MoveTo(QPoint screen) const
{
    return Run({"mousemove", Number(screen.x()), Number(screen.y())});
}

bool Hands::Click(const WindowId& window, QPoint inside) const
{
    return Run({"mousemove", "--window", window, Number(inside.x()), Number(inside.y()), "click", "1"});
}

bool Hands::Run(const QStringList& arguments) const
{
    return Output(arguments).has_value();
}

std::optional<QByteArray> Hands::Output(const QStringList& arguments) const
{
    const ToolResult result = RunFor(kPatience, "xdotool", arguments, m_display);
    if (result.status != 0)
        return std::nullopt;
    return result.output.trimmed();
}
