#pragma once

#include "plugin/inspector/overlap_levels.h"
#include "plugin/inspector/tool_cursors.h"

#include <QTimer>

#include <optional>

/// Set while a click or the context menu is handled: the hit then stays as it is, and no popup appears.
inline bool g_busy = false;

/// Follows the pointer: keeps g_contentHit on the object under it, and shows that object's outline, cursor,
/// labels and popup. A host error ends what it was doing without a word.
class Hover {
public:
    Hover();

    void MoveTo(PageViewRef view, DevicePoint point);
    /// Notes where the pointer is, and keeps the hit.
    void PassOver(PageViewRef view, DevicePoint point);
    /// A move, unless that is where the pointer was last: the page can turn, scroll or change under it.
    void CatchUp(PageViewRef view, DevicePoint point);
    /// Where the pointer rests, finds the object again and takes away a popup that would no longer say the same:
    /// the switches of the context menu change both.
    void LookAgain();

    // The next move finds the next or the previous of the objects that overlap.
    void RaiseLevel();
    void LowerLevel();

    void TogglePopup();
    /// Shows the click cursor for a moment.
    void FlashClick();
    bool IsFlashing() const { return m_clickTimer.isActive(); }

    /// Takes everything off the screen, and keeps nothing of any document.
    void Forget();
    void ForgetDocument(DocRef doc);
    /// Forgets a hit whose page has been turned, or whose document is no longer the active one.
    void ForgetHiddenHit();

private:
    struct Spot {
        PageViewRef view = nullptr;
        DocRef doc = DocRef::None;
        int pageIndex = 0;
        DevicePoint device;
        FixedPoint onPage;

        static Spot At(PageViewRef view, DevicePoint point);
        bool operator==(const Spot&) const = default;
    };

    void Search(const Spot& spot);
    void Select(CContentHit hit, Fixed margin);
    void DropHit();
    void ShowCursor();
    void ShowPopup();
    void PopupDelayTimerProc();

    std::optional<Spot> m_last;
    OverlapLevels m_overlap;
    bool m_forceReselect = false;
    QString m_popupText; ///< Of the hit, as the popup shows it.
    ToolCursors m_cursors;
    QTimer m_clickTimer;
    QTimer m_popupTimer;
};
