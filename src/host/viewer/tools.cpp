#include "host/viewer/tools.h"

#include "host/core/atoms.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

namespace host {

Tools::Tools()
{
    m_hand.getType.proc = [](Tool*) { return AtomFromString("Hand"); };
}

void Tools::Register(Tool& tool)
{
    m_registered.push_back(&tool);
}

void Tools::Activate(Tool& tool)
{
    if (std::ranges::find(m_registered, &tool) == m_registered.end())
        throw Error(ErrorCode::BadParameter, tr("The tool has not been registered."));
    if (&tool == m_active)
        return;

    if (m_active->deactivate)
        Guard::Current().RunPlugIn([this] { m_active->deactivate.proc(m_active); });
    m_active = &tool;
    if (tool.activate)
        Guard::Current().RunPlugIn([&tool] { tool.activate.proc(&tool); });
    Q_EMIT ActiveChanged();
}

template <typename... Args>
bool Tools::Offer(Callback<bool(Tool*, Args...)> handler, Qt::KeyboardModifiers modifiers, Guard::Report report,
                  Args... args)
{
    if (!handler)
        return false;
    const QScopedValueRollback held(m_eventModifiers, std::optional(modifiers));
    bool taken = true;
    Guard::Current().RunPlugIn([&] { taken = handler.proc(m_active, args...); }, report);
    return taken;
}

bool Tools::KeyDown(KeyCode key, Qt::KeyboardModifiers modifiers)
{
    return Offer(m_active->keyDown, modifiers, Guard::Report::Now, key);
}

bool Tools::Click(PageViewRef view, DevicePoint point, Qt::KeyboardModifiers modifiers)
{
    return Offer(m_active->click, modifiers, Guard::Report::Now, view, point);
}

bool Tools::RightClick(PageViewRef view, DevicePoint point, Qt::KeyboardModifiers modifiers)
{
    return Offer(m_active->rightClick, modifiers, Guard::Report::Now, view, point);
}

bool Tools::Hover(PageViewRef view, DevicePoint point, Qt::KeyboardModifiers modifiers)
{
    return Offer(m_active->hover, modifiers, Guard::Report::Later, view, point);
}

Modifiers Tools::ModifierKeys() const
{
    const Qt::KeyboardModifiers held = m_eventModifiers.value_or(QGuiApplication::keyboardModifiers());
    return (held & Qt::ShiftModifier ? MODIFIER_SHIFT : 0) | (held & Qt::ControlModifier ? MODIFIER_CTRL : 0)
           | (held & Qt::AltModifier ? MODIFIER_ALT : 0);
}

} // namespace host
