// How long the test waits for what a person would wait for. Every wait has a bound.
#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <chrono>

using namespace std::chrono_literals;

/// Long enough for a window to show while the machine is busy with a build.
inline constexpr std::chrono::milliseconds kPatience = 20s;
inline constexpr std::chrono::milliseconds kPollInterval = 100ms;

/// Asks until the answer is yes, or the time is up.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = kPatience)
{
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(kPollInterval.count()));
    }
    return true;
}
