/*
 * Steps of the walk that save, close, reopen and switch documents, and that change the
 * preferences. Those that work on a document take a slot from the walk and throw when none fits;
 * all of them act through the bench or the walk. A dialog's answer is queued before the action
 * that opens the dialog.
 */
#include "host/pdf/document.h"
#include "plugin/prefs/prop_sheet.h"
#include "steps.h"
#include "support/controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QTabWidget>

namespace {

constexpr double kFreshCopy = 0.3;
constexpr double kAllowEditing = 0.5;

// Throws rather than returning null, so callers can use the slot unchecked.
Slot& SomeOpenSlot(Walk& walk)
{
    Slot* const slot = walk.OpenSlot();
    if (slot == nullptr)
        throw std::runtime_error("no document is open");
    walk.Announce(slot->name);
    return *slot;
}

/// Queues the ticking of "Allow all operations" on the first page of the sheet, and its confirmation.
void ExpectToAllow(Walk& walk)
{
    walk.dialogs.Expect<PDFVKPropSheet>([&](QDialog& sheet) {
        Find<QTabWidget>(sheet).setCurrentIndex(0);
        // A box that is ticked already is left alone, and then no confirmation is expected either.
        if (!Find<QAbstractButton>(sheet, "IDC_ALLOW_ALL").isChecked()) {
            walk.dialogs.ExpectMessage("Modifying COS Objects directly can damage", QMessageBox::Yes);
            Press(sheet, "IDC_ALLOW_ALL");
        }
        PressOk(sheet);
    });
}

} // namespace

void SaveDocument(Walk& walk)
{
    const Slot& slot = SomeOpenSlot(walk);
    // The saved file is checked only if the bench reports that it saved.
    if (walk.bench.Save(slot.doc))
        walk.CheckSaved(slot);
}

void SaveDocumentAs(Walk& walk)
{
    Slot& slot = SomeOpenSlot(walk);
    if (walk.bench.SaveAs(slot.doc, walk.NewPath("pdf")))
        walk.CheckSaved(slot);
}

void CloseDocument(Walk& walk)
{
    walk.TryClose(SomeOpenSlot(walk), {});
}

void ReopenDocument(Walk& walk)
{
    Slot* const slot = walk.ClosedSlot();
    if (slot == nullptr)
        throw std::runtime_error("both documents are open");
    walk.Reopen(*slot, walk.Chance(kFreshCopy));
}

void SwitchDocument(Walk& walk)
{
    Slot& slot = SomeOpenSlot(walk);
    walk.bench.Activate(slot.doc);
}

void ChangePreferences(Walk& walk)
{
    // Half of the time this step goes on to allow editing; otherwise it just triggers the menu
    // item.
    if (walk.Chance(kAllowEditing))
        return AllowEditing(walk);
    walk.bench.MenuItem("MRVN:PDFVellumKitPrefs").trigger();
}

void AllowEditing(Walk& walk)
{
    walk.Announce("allow editing");
    ExpectToAllow(walk);
    walk.bench.MenuItem("MRVN:PDFVellumKitPrefs").trigger();
}
