#include "hands.h"

#include "child_process.h"
#include "patience.h"

#include <QSet>

namespace {

/// Between two keys, as a quick typist leaves: a menu that a key opens is there for the next.
constexpr auto kKeyDelay = "60";

QString Number(int value)
{
    return QString::number(value);
}

} // namespace

// xdotool's own --sync gives up when a window goes while it looks, so the test asks again instead.
std::optional<WindowId> Hands::WaitForWindow(const QString& title) const
{
    std::optional<QByteArray> found;
    if (!Eventually([&] { return (found = Output({"search", "--onlyvisible", "--name", title})).has_value(); }))
        return std::nullopt;
    return QString::fromLatin1(found->split('\n').constFirst());
}

bool Hands::WaitUntilGone(const QString& title) const
{
    return Eventually([&] { return !Output({"search", "--onlyvisible", "--name", title}); });
}

std::optional<QString> Hands::TitleOf(const WindowId& window) const
{
    const std::optional<QByteArray> title = Output({"getwindowname", window});
    return title ? std::optional(QString::fromUtf8(*title)) : std::nullopt;
}

bool Hands::Activate(const WindowId& window) const
{
    return Run({"windowactivate", "--sync", window});
}

bool Hands::Press(const QStringList& keys) const
{
    return Run(QStringList{"key", "--delay", kKeyDelay} + keys);
}

bool Hands::OpenMenu(const QStringList& keys) const
{
    const qsizetype before = MenusShown();
    return Press(keys) && Eventually([&] { return MenusShown() > before; });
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

/// A menu's window has the program's class and an empty title: xdotool matches titles with the plain ones.
qsizetype Hands::MenusShown() const
{
    const auto search = [this](const QString& criterion, const QString& pattern) {
        const QList<QByteArray> found =
            Output({"search", "--onlyvisible", criterion, pattern}).value_or("").split('\n');
        return QSet<QByteArray>(found.begin(), found.end());
    };
    return search("--class", m_programClass).intersect(search("--name", "^$")).size();
}

std::optional<QByteArray> Hands::Output(const QStringList& arguments) const
{
    const ToolResult result = RunFor(kPatience, "xdotool", arguments, m_display);
    if (result.status != 0)
        return std::nullopt;
    return result.output.trimmed();
}
