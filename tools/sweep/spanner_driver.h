#pragma once

#include "plugin/inspector/hit_menu.h"
#include "session.h"

/// "page text", "annotation image" and so on.
QString NameOf(HitKind kind);

/// A user's hands on the Spanner Tool, which is active while this lives.
class SpannerDriver {
public:
    explicit SpannerDriver(Session& session);
    ~SpannerDriver();
    SpannerDriver(const SpannerDriver&) = delete;
    SpannerDriver& operator=(const SpannerDriver&) = delete;

    /// False when the view cannot show the page.
    bool TurnTo(int page);
    /// Steps through the overlaps with the arrow keys, and answers a copy of the hit. The page must be shown.
    CContentHit Hover(const Spot& spot);
    void Click(const Spot& spot);

    /// Does what is to lead from the hit to the node that the command names, and reports under the label whether
    /// it did. A miss counts when the user was told why, or was shown another node; one that leaves the tree
    /// without a selection and says nothing fails the file.
    void Navigate(const QString& label, const CContentHit& hit, HitCommand command,
                  const std::function<void()>& action);

private:
    void Toggle();

    Session& m_session;
    int m_overlap = 0;
    bool m_isPastLast = false; ///< The next step forward leads back to the first object.
};
