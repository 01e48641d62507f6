/*
 * Runs a watch thread beside a drawing, which sets a flag and aborts the cookie unless End stops
 * it within the limit.
 */
#include "host/pdf/deadline.h"

#include <condition_variable>
#include <mutex>

namespace host {
namespace {

void AbortWhenLate(const std::stop_token& ended, std::chrono::milliseconds limit, std::atomic<bool>* passed,
                   fz_cookie* cookie)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, ended, limit, [] { return false; });
    if (!ended.stop_requested()) {
        *passed = true;
        Abort(*cookie);
    }
}

} // namespace

Deadline::Deadline(std::chrono::milliseconds limit, fz_cookie& cookie)
    : m_watch(AbortWhenLate, limit, &m_passed, &cookie)
{
}

bool Deadline::End()
{
    // Assigning an empty jthread stops and joins the watch, so the flag is final when read.
    m_watch = {};
    return m_passed;
}

} // namespace host
