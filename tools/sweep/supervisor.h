#pragma once

#include "report.h"

#include <chrono>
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

/// Sweeps a copy of the file in a new process, which is killed when one step takes longer than the limit.
Outcome SuperviseFile(const std::filesystem::path& file, std::chrono::seconds stepLimit);
