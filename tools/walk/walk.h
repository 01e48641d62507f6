#pragma once

#include "support/dialog_driver.h"
#include "support/workbench.h"
#include "user.h"

#include <array>
#include <map>
#include <random>
#include <stdexcept>

class Watchdog;
struct StepKind;

/// What the walk cannot let pass: the program did something wrong.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws a Fault unless the condition holds.
void Check(bool condition, const QString& otherwise);

/// One of the walk's documents, open or closed.
struct Slot {
    QByteArray fixture;
    QString name;
    QString path; ///< Where it was read from or last saved to; empty before the first opening.
    DocRef doc = DocRef::None;
    bool qpdfPassedOriginal = false;
};

/// The viewer with two documents, and a user who does one thing after another, chosen at random.
class Walk {
public:
    /// The watchdog hears what each step does.
    Walk(std::uint32_t seed, Watchdog& watchdog);
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    /// Opens the documents and allows editing, as a user would.
    void Begin();
    /// Chooses and takes the next step, and lets the windows catch up. Throws a Fault.
    void Step(int number);
    /// What each sort of step came to so far.
    QString Totals() const;
    /// What was just done, for a report.
    const QString& LastStep() const { return m_lastStep; }

    // For the steps

    /// Names what is about to be done.
    void Announce(const QString& what);
    /// Counts the outcome under the step's name: "done", or why it was refused.
    void Count(const QString& outcome);

    int Below(int bound);
    bool Chance(double probability);
    template <typename Container>
    auto& Pick(Container& items)
    {
        return items[static_cast<std::size_t>(Below(static_cast<int>(std::size(items))))];
    }

    /// The slot of an open document, at random; null when none is open.
    Slot* OpenSlot();
    Slot* ClosedSlot();
    /// The slot of the document shown in the viewer.
    Slot* ActiveSlot();
    /// Opens the slot's last file, or a fresh copy of its fixture.
    void Reopen(Slot& slot, bool fresh);
    /// Closes the document, discarding its changes, unless the viewer refuses; the reason is said.
    void TryClose(Slot& slot, const QString& reason);
    /// Runs qpdf on the file that the slot's document was just saved to.
    void CheckSaved(const Slot& slot);
    QString NewPath(const QString& suffix);

    DialogDriver dialogs;
    Workbench bench;
    User user;
    std::array<Slot, 2> slots;

private:
    void Settle();
    const StepKind& ChooseKind();

    Watchdog& m_watchdog;
    std::mt19937 m_random;
    QString m_lastStep;
    QString m_stepName;
    std::map<QString, std::map<QString, int>> m_totals;
    int m_files = 0;
};
