#pragma once

#include "host/pdf/mupdf.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace host {

/// Aborts a drawing through its cookie once its time is up. The time counts from here.
class Deadline {
public:
    Deadline(std::chrono::milliseconds limit, fz_cookie& cookie);

    /// Ends the watch; true when the time was up before. The cookie may have been aborted by others as well.
    bool End();

private:
    std::atomic<bool> m_passed = false;
    std::jthread m_watch; // Last, so that it ends first.
};

/// Asks the drawing that uses the cookie to stop; it may be on another thread.
inline void Abort(fz_cookie& cookie)
{
    std::atomic_ref(cookie.abort) = 1;
}

inline bool IsAborted(fz_cookie& cookie)
{
    return std::atomic_ref(cookie.abort) != 0;
}

} // namespace host
