#pragma once

#include "host/viewer/guard.h"
#include "hostapi/acro_view.h"

#include <QObject>

#include <optional>
#include <vector>

namespace host {

/// The tools that the pointer can be, and the way from a page view's events to the active one.
class Tools : public QObject, public Singular<Tools> {
    Q_OBJECT

public:
    Tools();

    void Register(Tool& tool);
    /// The default tool. It leaves every event to the host, which drags the page.
    Tool& Hand() { return m_hand; }
    Tool& Active() const { return *m_active; }
    /// Throws for a tool that is not registered.
    void Activate(Tool& tool);

    // Each answers whether the active tool took the event.
    bool KeyDown(KeyCode key, Qt::KeyboardModifiers modifiers);
    bool Click(PageViewRef view, DevicePoint point, Qt::KeyboardModifiers modifiers);
    bool RightClick(PageViewRef view, DevicePoint point, Qt::KeyboardModifiers modifiers);
    bool Hover(PageViewRef view, DevicePoint point, Qt::KeyboardModifiers modifiers);

    /// Those of the event that a tool is handling, if any.
    Modifiers ModifierKeys() const;

Q_SIGNALS:
    void ActiveChanged();

private:
    template <typename... Args>
    bool Offer(Callback<bool(Tool*, Args...)> handler, Qt::KeyboardModifiers modifiers, Guard::Report report,
               Args... args);

    Tool m_hand;
    Tool* m_active = &m_hand;
    std::vector<Tool*> m_registered{&m_hand};
    std::optional<Qt::KeyboardModifiers> m_eventModifiers;
};

} // namespace host
