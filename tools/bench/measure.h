// Timing and memory, as the benchmarks take them. Only ratios of figures from one run mean anything.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

using Seconds = std::chrono::duration<double>;

/// How long the work takes.
Seconds TimeOf(const std::function<void()>& work);
/// The median of so many runs; `prepare` runs before each, untimed.
Seconds MedianTime(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {});
double Median(std::vector<double> values);

/// Of this process, in bytes.
std::int64_t ResidentMemory();
/// The peak of resident memory since the last ResetPeakMemory, in bytes.
std::int64_t PeakMemory();
/// Starts a new peak at the memory that is resident now. Throws when the system cannot.
void ResetPeakMemory();

/// Hands freed memory back to the system, so that the figures show what is in use.
void TrimMemory();
