/*
 * Takes two documents in the viewer through steps drawn at random by weight. Begin has to come
 * before the first Step, as it opens both slots and allows editing. Step runs one kind and sorts
 * its end: host errors and other runtime errors are counted as refusals, while a Fault goes on to
 * the caller. Settle closes both methods and turns whatever the dialogs, the user and Qt have
 * complained of into a Fault.
 */
#include "walk.h"

#include "fixtures.h"
#include "host/pdf/document.h"
#include "host/viewer/doc_view.h"
#include "plugin/platform/frames.h"
#include "qt_messages.h"
#include "saved_files.h"
#include "steps.h"
#include "support/external_tools.h"
#include "watchdog.h"

#include <QApplication>
#include <QFileInfo>

#include <iostream>
#include <numeric>

namespace {

constexpr int kMaxReasonLength = 80;

// Line breaks and runs of spaces become single spaces, so that an outcome fits on one line of the
// totals. Long outcomes that agree in their first 80 characters are counted as one.
QString Shortened(QString text)
{
    text = text.simplified();
    return text.size() > kMaxReasonLength ? text.left(kMaxReasonLength) + "..." : text;
}

} // namespace

void Check(bool condition, const QString& otherwise)
{
    if (!condition)
        throw Fault(otherwise.toStdString());
}

// The user is given a walk that is still being built, which works because its constructor only
// stores the reference.
Walk::Walk(std::uint32_t seed, Watchdog& watchdog) : user(*this), m_watchdog(watchdog), m_random(seed)
{
    dialogs.onUnexpected = [this](QWidget& window) { user.Answer(window); };
    slots[0] = {FirstDocument(), "first.pdf"};
    slots[1] = {SecondDocument(), "second.pdf"};
}

void Walk::Begin()
{
    for (Slot& slot : slots) {
        Announce("open " + slot.name);
        Reopen(slot, true);
        const QByteArray complaints = QpdfComplaints(slot.path);
        slot.qpdfPassedOriginal = complaints.isEmpty();
        if (!slot.qpdfPassedOriginal)
            std::cerr << "walk: qpdf finds fault with " << slot.name.toStdString()
                      << ", so its saved files go unchecked:\n"
                      << complaints.toStdString();
    }
    AllowEditing(*this);
    Settle();
}

void Walk::Step(int number)
{
    const StepKind& kind = ChooseKind();
    m_stepName = kind.name;
    // Announce appends to this text, so without clearing it a report would carry the steps before
    // as well.
    m_lastStep.clear();
    m_watchdog.Begin(number, kind.name);
    Announce(kind.name);
    try {
        if (const std::optional<HostError> error = Attempt([&] { kind.take(*this); }))
            Count("refused: " + error->Text());
        else
            Count("done");
    } catch (const Fault&) {
        // A Fault is itself a std::runtime_error, so without this clause the next one would count
        // it as a refusal.
        throw;
    } catch (const std::runtime_error& refusal) {
        Count(QString("refused: ") + refusal.what());
    }
    Settle();
}

/// With no document open, a user opens one.
const StepKind& Walk::ChooseKind()
{
    const std::span<const StepKind> kinds = StepKinds();
    if (OpenSlot() == nullptr)
        return *std::ranges::find(kinds, &ReopenDocument, &StepKind::take);
    const int total =
        std::accumulate(kinds.begin(), kinds.end(), 0, [](int sum, const StepKind& kind) { return sum + kind.weight; });
    // The draw lies between 0 and total - 1, and the weights are taken off it until it falls below
    // zero. With weights 12, 2 and 12, a draw of 13 leaves 1 and then -1, so the second kind is
    // taken.
    int choice = Below(total);
    for (const StepKind& kind : kinds) {
        if ((choice -= kind.weight) < 0)
            return kind;
    }
    return kinds.back();
}

QString Walk::Totals() const
{
    QString text;
    for (const auto& [name, outcomes] : m_totals) {
        text += name + ":";
        for (const auto& [outcome, count] : outcomes)
            text += QString(" %1 %2;").arg(count).arg(outcome);
        text += '\n';
    }
    return text;
}

void Walk::Announce(const QString& what)
{
    m_lastStep = m_lastStep.isEmpty() ? what : m_lastStep + ", " + what;
    m_watchdog.Describe(m_lastStep);
}

void Walk::Count(const QString& outcome)
{
    ++m_totals[m_stepName][Shortened(outcome)];
}

int Walk::Below(int bound)
{
    // The distribution needs a range that is not empty, so a bound of 0 or less gives 0 as well;
    // callers that index with the result must rule out an empty container themselves.
    return bound <= 1 ? 0 : std::uniform_int_distribution(0, bound - 1)(m_random);
}

bool Walk::Chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_random);
}

Slot* Walk::OpenSlot()
{
    std::vector<Slot*> open;
    for (Slot& slot : slots) {
        if (slot.doc != DocRef::None)
            open.push_back(&slot);
    }
    return open.empty() ? nullptr : Pick(open);
}

Slot* Walk::ClosedSlot()
{
    for (Slot& slot : slots) {
        if (slot.doc == DocRef::None)
            return &slot;
    }
    return nullptr;
}

Slot* Walk::ActiveSlot()
{
    DocRef active = DocRef::None;
    try {
        active = host::DocView::Of(bench.PageView()).GetDocument().Ref();
    } catch (const std::runtime_error&) {
        return nullptr; // None is open.
    }
    const auto slot = std::ranges::find(slots, active, &Slot::doc);
    // Null also when the viewer shows a document that belongs to neither slot.
    return slot != slots.end() ? &*slot : nullptr;
}

void Walk::Reopen(Slot& slot, bool fresh)
{
    Announce(fresh || slot.path.isEmpty() ? "a fresh copy" : "from " + QFileInfo(slot.path).fileName());
    if (fresh || slot.path.isEmpty()) {
        slot.doc = bench.OpenBytes(slot.fixture, slot.name);
    } else {
        slot.doc = bench.Open(slot.path);
        Check(slot.doc != DocRef::None, "The file that was saved is refused: " + user.TakeAlerts().join(" / "));
    }
    // Read back from the document, because a fresh copy is opened from bytes and its path is known
    // only afterwards.
    slot.path = host::Document::Of(slot.doc).Path();
}

void Walk::TryClose(Slot& slot, const QString& reason)
{
    Announce("close " + slot.name + (reason.isEmpty() ? QString() : ' ' + reason));
    try {
        bench.Close(slot.doc);
        // Reached only when Close did not throw, so a document that stays open keeps its slot.
        slot.doc = DocRef::None;
    } catch (const std::runtime_error&) {
        Count("a document stays open " + reason);
    }
}

void Walk::CheckSaved(const Slot& slot)
{
    const QString path = host::Document::Of(slot.doc).Path();
    Announce("qpdf on " + QFileInfo(path).fileName());
    // Faults that the fixture had from the start would otherwise be blamed on the saving.
    if (!slot.qpdfPassedOriginal)
        return;
    const QStringList faults = SavingFaults(path);
    Check(faults.empty(), "qpdf finds fault with the saved file " + path + ":\n" + faults.join('\n'));
}

QString Walk::NewPath(const QString& suffix)
{
    // The counter only grows, so no two names in a walk are alike: "file 1.pdf", then "file
    // 2.out".
    return bench.TempPath(QString("file %1.%2").arg(++m_files).arg(suffix));
}

void Walk::Settle()
{
    QApplication::processEvents();
    // processEvents leaves objects given to deleteLater alone, so their deletion is asked for
    // here, before the complaints are gathered.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList faults = dialogs.TakeComplaints() + user.TakeFaults() + TakeQtMessages();
    for (const QString& alert : user.TakeAlerts()) {
        Count("alert: " + alert);
        Announce("told \"" + alert.simplified() + '"');
    }
    // Comes after the alerts are announced, so that a report of the Fault can show what the user
    // was told.
    Check(faults.empty(), faults.join('\n'));
}
