/*
 * Takes times from the steady clock and memory figures from Linux's proc file system. MedianTime
 * collects one TimeOf figure per run and passes them to Median, so zero runs end in its exception.
 * For a peak's growth, ResetPeakMemory must come before the work and PeakMemory after it.
 */
#include "measure.h"

#include <QFile>

#include <malloc.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::int64_t kBytesPerKilobyte = 1024;

/// A line of /proc/self/status such as "VmRSS:  1234 kB".
std::int64_t StatusField(const QByteArray& name)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the process's status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon keeps a longer name with the same start from matching. The kB figure becomes
        // bytes: 1234 gives 1263616.
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).simplified().split(' ').front().toLongLong() * kBytesPerKilobyte;
    }
    throw std::runtime_error("The process's status lacks " + name.toStdString());
}

} // namespace

Seconds TimeOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

Seconds MedianTime(int runs, const std::function<void()>& work, const std::function<void()>& prepare)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        times.push_back(TimeOf(work).count());
    }
    return Seconds(Median(std::move(times)));
}

double Median(std::vector<double> values)
{
    if (values.empty())
        throw std::logic_error("A median of nothing");
    // With an even count this is the upper of the two middle values, not their mean: 1, 2, 3, 4
    // gives 3.
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

std::int64_t ResidentMemory()
{
    return StatusField("VmRSS");
}

std::int64_t PeakMemory()
{
    return StatusField("VmHWM");
}

void ResetPeakMemory()
{
    // Writing 5 there sets the peak to what is resident now.
    QFile clearRefs("/proc/self/clear_refs");
    // QFile buffers the write, so a refusal by the kernel may show only at the flush.
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1 || !clearRefs.flush())
        throw std::runtime_error("Cannot reset the peak of resident memory");
}

void TrimMemory()
{
    malloc_trim(0);
}
