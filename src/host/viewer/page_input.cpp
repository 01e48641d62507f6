/*
 * Turns mouse, key and context menu events of a page view into calls on the active tool, and drags
 * the page when the tool does not take a left click. It works as an event filter, so a true answer
 * keeps the event from the view. The drag lives in m_grip, set by Press, followed by Move and
 * cleared by EndDrag.
 */
#include "host/viewer/page_input.h"

#include "host/viewer/page_view.h"
#include "host/viewer/tools.h"

#include <QMouseEvent>

namespace host {
namespace {

std::optional<KeyCode> CodeOf(const QKeyEvent& event)
{
    // Arrow keys carry no text, so they are mapped by hand. Other keys give the first UTF-16 unit
    // of their text: "a" gives 97.
    switch (event.key()) {
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Down: return KeyCode::Down;
    default: break;
    }
    if (event.text().isEmpty())
        return std::nullopt;
    return static_cast<KeyCode>(event.text().front().unicode());
}

} // namespace

PageInput::PageInput(PageView& view) : m_view(view)
{
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held, and Hover would not be
    // offered the rest.
    view.viewport()->setMouseTracking(true);
    connect(&Tools::Current(), &Tools::ActiveChanged, this, &PageInput::ResetCursor);
    ResetCursor();
}

bool PageInput::eventFilter(QObject* watched, QEvent* event)
{
    // A key that no tool takes goes on to the view.
    if (event->type() == QEvent::KeyPress)
        return OfferKey(static_cast<QKeyEvent&>(*event));
    if (event->type() == QEvent::ContextMenu) {
        OpenContextMenu(static_cast<QContextMenuEvent&>(*event));
        return true;
    }
    if (watched != m_view.viewport())
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: Press(static_cast<QMouseEvent&>(*event)); return true;
    case QEvent::MouseMove: Move(static_cast<QMouseEvent&>(*event)); return true;
    case QEvent::MouseButtonRelease: EndDrag(); return true;
    default: return false;
    }
}

void PageInput::Press(const QMouseEvent& event)
{
    m_pointer = event.position().toPoint();
    if (event.button() != Qt::LeftButton || !m_view.HasPage())
        return;
    if (Tools::Current().Click(m_view.Ref(), m_view.Pointer(), event.modifiers()))
        return;
    // The grip is the point of the content under the pointer. Pressing at (100, 50) with the
    // origin at (0, 300) grips (100, 350); moving to (100, 20) scrolls to (0, 330), which keeps
    // that point under the pointer.
    m_grip = m_pointer + m_view.Origin();
    m_view.viewport()->setCursor(Qt::ClosedHandCursor);
}

void PageInput::Move(const QMouseEvent& event)
{
    m_pointer = event.position().toPoint();
    if (!event.buttons().testFlag(Qt::LeftButton))
        EndDrag(); // The release went to a dialog.

    if (m_grip)
        m_view.ScrollTo(*m_grip - m_pointer);
    else if (!m_view.HasPage() || !Tools::Current().Hover(m_view.Ref(), m_view.Pointer(), event.modifiers()))
        ResetCursor();
}

void PageInput::EndDrag()
{
    // Move calls this whenever the left button is up, so the cursor is reset only if a drag was
    // really under way.
    if (std::exchange(m_grip, std::nullopt))
        ResetCursor();
}

void PageInput::OpenContextMenu(const QContextMenuEvent& event)
{
    // A menu opened by key keeps the last known pointer position.
    if (event.reason() == QContextMenuEvent::Mouse)
        m_pointer = m_view.viewport()->mapFromGlobal(event.globalPos());
    if (m_view.HasPage())
        Tools::Current().RightClick(m_view.Ref(), m_view.Pointer(), event.modifiers());
}

bool PageInput::OfferKey(const QKeyEvent& event)
{
    const std::optional<KeyCode> code = CodeOf(event);
    return code && Tools::Current().KeyDown(*code, event.modifiers());
}

void PageInput::ResetCursor()
{
    Tools& tools = Tools::Current();
    m_view.viewport()->setCursor(&tools.Active() == &tools.Hand() ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

} // namespace host
