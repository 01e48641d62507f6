/*
 * Gathers the outcomes of the swept files and prints them. Add stores the verdict, counts and
 * times of one file, and prints its misses, failure or skip at once, so that trouble shows while
 * the sweep still runs. PrintTotals reads what the calls of Add left in the members, so it belongs
 * after the last of them.
 */
#include "summary.h"

#include <QFile>

#include <iomanip>
#include <iostream>
#include <ranges>

namespace {

constexpr int kCountWidth = 9;

// Totals are printed in this order. A topic without a row here is still added up in m_totals, but
// not printed.
constexpr std::pair<Topic, const char*> kHeadings[] = {
    {Topic::Done, "Done"},
    {Topic::Hit, "Hits"},
    {Topic::Reached, "Reached their node"},
    {Topic::Missed, "Missed their node"},
    {Topic::PassedOver, "Passed over"},
    {Topic::Alert, "Alerts"},
};

void PrintLine(const char* label, const std::filesystem::path& file, const QString& text)
{
    // Trimming comes first, so that a final line break does not leave an indented blank line.
    std::cout << label << ' ' << file.string() << ": " << text.trimmed().replace('\n', "\n    ").toStdString()
              << std::endl;
}

} // namespace

void Summary::Add(const std::filesystem::path& file, const Outcome& outcome, std::chrono::milliseconds time)
{
    m_verdicts.insert(outcome.verdict);
    // Pairs compare by time and then by path, so of two equally slow files the one whose path
    // sorts later stays.
    m_slowest = std::max(m_slowest, {time, file});
    for (const TimedStep& step : outcome.slowestSteps)
        KeepSlowest(m_slowestSteps, {step.time, QFile::decodeName(file.filename().c_str()) + ": " + step.name});
    for (const auto& [topic, counts] : outcome.counts) {
        for (const auto& [text, count] : counts) {
            m_totals[topic][text] += count;
            if (topic == Topic::Missed)
                PrintLine("missed", file, text + QString(" (%1)").arg(count));
        }
    }
    if (outcome.verdict != Topic::Passed)
        PrintLine(outcome.verdict == Topic::Failed ? "FAILED" : "skipped", file, outcome.reason);
}

void Summary::PrintTotals()
{
    for (const auto& [topic, heading] : kHeadings) {
        int sum = 0;
        // Looking a topic up creates it when it was never reported, so its heading still appears,
        // with the sum 0.
        for (const int count : std::views::values(m_totals[topic]))
            sum += count;
        std::cout << '\n' << heading << ": " << sum << '\n';
        for (const auto& [text, count] : m_totals[topic])
            std::cout << std::setw(kCountWidth) << count << "  " << text.toStdString() << '\n';
    }
    std::cout << "\nSlowest: " << m_slowest.second.string() << ", " << m_slowest.first.count() << " ms\n";
    std::cout << "Slowest steps:\n";
    for (const auto& [time, name] : m_slowestSteps) {
        // The width holds for one output only and is set for each row. 12340 ms is shown as 12.3
        // s.
        std::cout << std::setw(kCountWidth) << std::fixed << std::setprecision(1)
                  << std::chrono::duration<double>(time).count() << " s  " << name.toStdString() << '\n';
    }
    std::cout << FilesWith(Topic::Passed) << " passed, " << FilesWith(Topic::Failed) << " failed, "
              << FilesWith(Topic::Skipped) << " skipped" << std::endl;
}
