#pragma once

#include "report.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>

/// The option with which the program sweeps one file in its own process, and may write to it.
inline const QString kWorkerOption = "worker";

/// How often each text was reported.
using Counts = std::map<Topic, std::map<QString, int>>;

struct Outcome {
    Topic verdict = Topic::Failed; ///< Passed, Failed or Skipped.
    QString reason;
    Counts counts;
};

struct Limits {
    std::chrono::seconds step;
    /// Of the memory that the process holds, which a sanitizer's reservations do not count towards.
    std::int64_t residentBytes;
};

/// Sweeps a copy of the file in a new process, which is killed when one step takes longer than its limit, or when
/// it holds more memory than its limit.
Outcome SuperviseFile(const std::filesystem::path& file, const Limits& limits);
