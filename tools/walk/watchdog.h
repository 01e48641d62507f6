#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

/// Ends the process when one step of the walk takes longer than the limit, and leaves a note of the seed and the
/// step for a crash or a sanitizer's report to end with. There is one at a time.
class Watchdog {
public:
    Watchdog(std::uint32_t seed, std::chrono::seconds limit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    /// The step begins, and has the limit from now on.
    void Begin(int step, const QString& what);
    /// Says more of what the step does.
    void Describe(const QString& what);

private:
    void Watch();
    void WriteNote();

    const std::uint32_t m_seed;
    const std::chrono::seconds m_limit;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    int m_step = 0;
    QString m_what;
    bool m_stopping = false;
    std::thread m_thread;
};

/// The exit status of a walk that hung.
inline constexpr int kHangStatus = 3;
