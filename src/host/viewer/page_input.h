#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;

namespace host {

class PageView;

/// Hands a page view's pointer and keys to the active tool. What the tool leaves drags or scrolls the page.
class PageInput : public QObject {
public:
    explicit PageInput(PageView& view);

    /// Where the pointer was last seen, in the window's coordinates.
    QPoint Pointer() const { return m_pointer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void EndDrag();
    void OpenContextMenu(const QContextMenuEvent& event);
    bool OfferKey(const QKeyEvent& event);
    void ResetCursor();

    PageView& m_view;
    QPoint m_pointer;
    std::optional<QPoint> m_grip; ///< The point of device space that a drag holds under the pointer.
};

} // namespace host
