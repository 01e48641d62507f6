#pragma once

#include "session.h"

/// How the first pages look now, to be compared later.
class PagePictures {
public:
    explicit PagePictures(Session& session);

    /// Fails the file unless the session's document has as many pages, and those that could be drawn look the same.
    void CheckSame() const;

private:
    Session& m_session;
    int m_pageCount;
    std::map<int, QImage> m_pictures; ///< By page index.
};
