#pragma once

#include "supervisor.h"

#include <set>

/// Prints what became of the files.
class Summary {
public:
    /// Prints why the file failed or was skipped, and where a click or a command missed its node.
    void Add(const std::filesystem::path& file, const Outcome& outcome, std::chrono::milliseconds time);
    void PrintTotals();

    bool HasFailures() const { return m_verdicts.contains(Topic::Failed); }

private:
    int FilesWith(Topic verdict) const { return static_cast<int>(m_verdicts.count(verdict)); }

    std::multiset<Topic> m_verdicts;
    Counts m_totals;
    std::pair<std::chrono::milliseconds, std::filesystem::path> m_slowest;
    std::vector<TimedStep> m_slowestSteps; ///< Each named after its file too.
};
