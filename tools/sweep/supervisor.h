#pragma once

#include "report.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

/// The option with which the program sweeps one file in its own process, and may write to it.
inline const QString kWorkerOption = "worker";

/// How often each text was reported.
using Counts = std::map<Topic, std::map<QString, int>>;

/// So many of the slowest steps are kept, of each file and of them all.
inline constexpr std::size_t kSlowestStepsKept = 5;

struct TimedStep {
    std::chrono::milliseconds time;
    QString name; ///< The stage's, and the step's.
};

/// Adds the step to those, the slowest first, unless it is quicker than the last of kSlowestStepsKept.
void KeepSlowest(std::vector<TimedStep>& steps, TimedStep step);

struct Outcome {
    Topic verdict = Topic::Failed; ///< Passed, Failed or Skipped.
    QString reason;
    Counts counts;
    std::vector<TimedStep> slowestSteps; ///< The slowest first.
};

struct Limits {
    std::chrono::seconds step;
    /// Of the memory that the process holds, which a sanitizer's reservations do not count towards.
    std::int64_t residentBytes;
};

/// Sweeps a copy of the file in a new process, which is killed when one step takes longer than its limit, or when
/// it holds more memory than its limit.
Outcome SuperviseFile(const std::filesystem::path& file, const Limits& limits);
