// What a person does with the keyboard and the mouse, as the X server's input: xdotool. Windows are found by
// their titles, which are regular expressions here. Each call waits a bounded time, and says whether it worked.
#pragma once

#include <QPoint>
#include <QProcessEnvironment>

#include <optional>

/// As xdotool names a window.
using WindowId = QString;

class Hands {
public:
    /// The program's menus are the windows of its class that have no title.
    Hands(const QProcessEnvironment& display, QString programClass)
        : m_display(display), m_programClass(std::move(programClass))
    {
    }

    /// The visible window of that title, once there is one.
    [[nodiscard]] std::optional<WindowId> WaitForWindow(const QString& title) const;
    [[nodiscard]] bool WaitUntilGone(const QString& title) const;
    /// The title that the window manager shows. Qt can make it longer than the one that a search matches, which is
    /// the program's own: xdotool searches the older of the two names that X keeps for a window.
    [[nodiscard]] std::optional<QString> TitleOf(const WindowId& window) const;
    /// Raises the window and gives it the keyboard.
    [[nodiscard]] bool Activate(const WindowId& window) const;

    /// Key combinations as xdotool spells them, such as "ctrl+s" or "Return", one after the other.
    [[nodiscard]] bool Press(const QStringList& keys) const;
    /// Presses the keys, and waits for the menu that they open: a key pressed before it shows would go elsewhere.
    [[nodiscard]] bool OpenMenu(const QStringList& keys) const;
    [[nodiscard]] bool Type(const QString& text) const;
    [[nodiscard]] bool MoveTo(QPoint screen) const;
    /// A click of the left button at a point of the window.
    [[nodiscard]] bool Click(const WindowId& window, QPoint inside) const;

private:
    bool Run(const QStringList& arguments) const;
    std::optional<QByteArray> Output(const QStringList& arguments) const;
    qsizetype MenusShown() const;

    QProcessEnvironment m_display;
    QString m_programClass;
};
