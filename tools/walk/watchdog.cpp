/*
 * Runs a thread that ends the process once the current step passes its deadline, and keeps a note
 * for crash handlers to print. Begin and Describe format that note in advance under the lock, so a
 * handler need only call write.
 */
#include "watchdog.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr auto kPoll = std::chrono::milliseconds(200);
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

/// Written before each step, and read by the handlers, which may only write it out.
char g_note[1024] = "walk: it ended before the first step\n";

void WriteNoteOut()
{
    const ssize_t written = write(STDERR_FILENO, g_note, std::strlen(g_note));
    static_cast<void>(written);
}

void OnCrash(int signal)
{
    WriteNoteOut();
    // Restoring the default action first lets the raised signal end the process instead of
    // entering this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

// The deadline starts at the clock's maximum, so nothing times out before the first Begin.
Watchdog::Watchdog(std::uint32_t seed, std::chrono::seconds limit)
    : m_seed(seed), m_limit(limit), m_deadline(std::chrono::steady_clock::time_point::max())
{
    for (const int signal : kCrashSignals)
        std::signal(signal, &OnCrash);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(&WriteNoteOut);
#endif
    m_thread = std::thread([this] { Watch(); });
}

Watchdog::~Watchdog()
{
    {
        const std::scoped_lock lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void Watchdog::Begin(int step, const QString& what)
{
    const std::scoped_lock lock(m_lock);
    m_step = step;
    m_what = what;
    m_deadline = std::chrono::steady_clock::now() + m_limit;
    WriteNote();
}

void Watchdog::Describe(const QString& what)
{
    const std::scoped_lock lock(m_lock);
    m_what = what;
    WriteNote();
}

void Watchdog::Watch()
{
    std::unique_lock lock(m_lock);
    while (!m_stopping) {
        // Waiting releases the lock, so Begin can move the deadline; a 10-second limit is noticed
        // by about 10.2 seconds.
        m_wake.wait_for(lock, kPoll);
        if (std::chrono::steady_clock::now() < m_deadline)
            continue;
        std::fprintf(stderr, "walk: the step took longer than %lld seconds\n", static_cast<long long>(m_limit.count()));
        WriteNoteOut();
        // Skips destructors and atexit handlers, which could wait on the stuck step.
        std::_Exit(kHangStatus);
    }
}

/// The lock is held.
void Watchdog::WriteNote()
{
    // The description is cut to 600 bytes so the replay line still fits the buffer.
    std::snprintf(g_note, sizeof g_note,
                  "walk: seed %u, step %d (%s)\nwalk: replay with --seed %u --steps %d --trace\n", m_seed, m_step,
                  m_what.toUtf8().left(600).constData(), m_seed, m_step);
}
