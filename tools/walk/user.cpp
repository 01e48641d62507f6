/*
 * Answers the windows that the program puts up. Answer sorts a window by its Qt class and hands it
 * to the method for that class, which draws its choices from the walk's random generator. An
 * answer can bring up a further window, so Answer may be entered again before it returns, and
 * m_depth counts how far. What the windows said, and which of it is a fault, gathers in two lists
 * until the walk takes them.
 */
#include "user.h"

#include "support/controls.h"
#include "walk.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabBar>

namespace {

/// Dialogs within dialogs go no deeper; beyond it the user cancels.
constexpr int kMaxDepth = 4;
// The number of changes to a dialog is drawn from 0 to this, both included.
constexpr int kMaxFiddles = 4;
// The chance that an open document is closed before the window is answered.
constexpr double kCloseFirst = 0.02;
// Applies to the choice of a file to open and to ordinary dialogs, but not to saving or printing.
constexpr double kCancel = 0.2;
constexpr double kLeaveMenu = 0.15;

/// Texts that a user might type into a line, sensible or not.
const QStringList kWords = {
    "0",        "1",       "-7",      "42",      "612",    "2147483647", "99999999999",  "1.5",
    "-0.25",    "32767.9", "1e3",     "",        "Type",   "Kids",       "Parent",       "Walk",
    "F1",       "Im",      "A B",     "Name#20", "/Slash", "(text)",     "<48656C6C6F>", "zz",
    "FEFF00E9", "ünïcødé", "Walking", "3 0 R",   "\\",     "%",          "0 0 612 792",
};

/// And into a text box: content, data and noise.
const QStringList kTexts = {
    "q 1 0 0 rg 10 10 100 100 re f Q",
    "BT /F1 24 Tf 100 100 Td (Walked) Tj ET",
    "q 50 0 0 50 200 200 cm /Im Do Q",
    "<< /A 1 >>",
    "(unbalanced",
    "48656C6C6F0A",
    "",
    "Some plain text\nover two lines",
    "\x01\x02 binary \x7F",
};

/// These would start another program, or send the user to choose one.
const QStringList kLeftAlone = {
    "IDC_USE_TEXT_EDITOR",  "IDC_USE_XML_EDITOR",  "IDC_USE_HEX_EDITOR",
    "IDC_TEXT_EDITOR_PATH", "IDC_XML_EDITOR_PATH", "IDC_HEX_EDITOR_PATH",
    "textBrowse",           "xmlBrowse",           "hexBrowse",
};

/// Host errors about handles and parameters: the plug-in used something that it should have known was gone or
/// wrong, and let the error reach the user.
const QStringList kFaultTexts = {
    "The object no longer exists",
    "has been destroyed",
    "An operation was given a bad parameter",
    "The object is not of the expected type",
    "belongs to another document",
    "The document is not open",
    "Only the viewer closes",
    "does not offer that operation",
    "Expected ",
};

// Buttons inside a button box are left out because they end the dialog; AnswerDialog presses one
// of them once the fiddling is over.
bool IsUsable(const QWidget& control)
{
    return control.isVisible() && control.isEnabled() && !kLeftAlone.contains(control.objectName())
           && qobject_cast<QDialogButtonBox*>(control.parentWidget()) == nullptr;
}

template <typename Control>
std::vector<Control*> Usable(const QDialog& dialog)
{
    std::vector<Control*> found;
    for (Control* const control : dialog.findChildren<Control*>()) {
        // findChildren also descends into dialogs that are children of this one, and the test of
        // the window keeps their controls out.
        if (IsUsable(*control) && control->window() == &dialog)
            found.push_back(control);
    }
    return found;
}

} // namespace

void User::Answer(QWidget& window)
{
    // The depth falls back on every way out of the method, an exception included.
    const QScopedValueRollback nested(m_depth, m_depth + 1);
    if (m_walk.Chance(kCloseFirst)) {
        if (Slot* const slot = m_walk.OpenSlot())
            m_walk.TryClose(*slot, "while a dialog is up");
    }
    // Closing the document may have taken the window down with it, and then nothing is left to
    // answer.
    if (!window.isVisible())
        return;

    // The message box, file dialog and input dialog are all QDialogs too, so the general case has
    // to come after them. An input dialog, or a window of a class not listed, is recorded as a
    // fault.
    if (auto* const box = qobject_cast<QMessageBox*>(&window))
        AnswerMessage(*box);
    else if (auto* const files = qobject_cast<QFileDialog*>(&window))
        AnswerFile(*files);
    else if (auto* const menu = qobject_cast<QMenu*>(&window))
        AnswerMenu(*menu);
    else if (qobject_cast<QInputDialog*>(&window) != nullptr)
        m_faults += "Asked for input: " + window.windowTitle();
    else if (auto* const dialog = qobject_cast<QDialog*>(&window))
        AnswerDialog(*dialog);
    else
        m_faults += QString("An unknown window: %1").arg(window.metaObject()->className());
}

void User::AnswerMessage(QMessageBox& box)
{
    Note(box.text());
    const QList<QAbstractButton*> buttons = box.buttons();
    if (!buttons.empty())
        m_walk.Pick(buttons)->click();
}

void User::AnswerFile(QFileDialog& dialog)
{
    // A path that stays empty means cancel. Saving gets a new name each time; opening takes the
    // file of a slot drawn at random, and is cancelled when that slot has no path yet or by a
    // chance of one in five.
    QString path;
    if (dialog.acceptMode() == QFileDialog::AcceptSave)
        path = m_walk.NewPath(dialog.defaultSuffix().isEmpty() ? "out" : dialog.defaultSuffix());
    else if (const Slot& slot = m_walk.Pick(m_walk.slots); !slot.path.isEmpty() && !m_walk.Chance(kCancel))
        path = slot.path;
    if (path.isEmpty())
        return dialog.reject();
    Find<QAbstractItemView>(dialog, "listView").clearSelection(); // It would win over the text.
    Find<QLineEdit>(dialog, "fileNameEdit").setText(path);
    // QFileDialog makes accept protected, while QDialog has it public. The call is virtual, so the
    // file dialog's own version still runs.
    static_cast<QDialog&>(dialog).accept();
}

void User::AnswerMenu(QMenu& menu)
{
    const std::vector<QStringList> leaves = ChoosableItems(menu);
    // A menu with nothing to choose has to be closed here, since Pick needs at least one item.
    if (leaves.empty() || m_walk.Chance(kLeaveMenu)) {
        menu.close();
        return;
    }
    const QStringList& path = m_walk.Pick(leaves);
    m_walk.Announce("choose " + path.join(" > "));
    ChooseItem(menu, path);
}

void User::AnswerDialog(QDialog& dialog)
{
    // Comes before the tests for depth and cancelling, so a print dialog is always filled in with
    // a new file name and confirmed.
    if (auto* const print = qobject_cast<QPrintDialog*>(&dialog)) {
        auto& printers = Find<QComboBox>(*print, "printers");
        printers.setCurrentIndex(printers.count() - 1); // "Print to File" comes last.
        Find<QLineEdit>(*print, "filename").setText(m_walk.NewPath("pdf"));
        return PressOk(*print);
    }
    // The outermost window has depth 1, so with a limit of 4 the fifth one is rejected. Menus and
    // message boxes in between count too.
    if (m_depth > kMaxDepth || m_walk.Chance(kCancel))
        return dialog.reject();

    // A dialog with this label is treated as a message: its text goes through the same search for
    // faults as a message box's.
    if (auto* const question = dialog.findChild<QLabel*>("IDC_MSG_TEXT"))
        Note(question->text());
    const int fiddles = m_walk.Below(kMaxFiddles + 1);
    // A fiddle may click a button that ends the dialog, hence the test before each one.
    for (int count = 0; count < fiddles && dialog.isVisible(); ++count)
        Fiddle(dialog);
    if (!dialog.isVisible())
        return;

    // A button box with Yes and No, or OK, or a bare dialog that takes Return.
    if (const std::vector<QDialogButtonBox*> boxes = Usable<QDialogButtonBox>(dialog); !boxes.empty()) {
        const QList<QAbstractButton*> buttons = boxes.front()->buttons();
        if (!buttons.empty() && buttons.front()->isEnabled())
            m_walk.Pick(buttons)->click();
    }
    // Reached by a dialog without a usable button box, and by one that the button left open.
    if (dialog.isVisible())
        dialog.accept();
}

/// Changes one control at random.
void User::Fiddle(QDialog& dialog)
{
    std::vector<QWidget*> controls;
    for (QWidget* const control : dialog.findChildren<QWidget*>()) {
        const bool isControl = qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)
                               || qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control)
                               || qobject_cast<QSpinBox*>(control) || qobject_cast<QTabBar*>(control);
        // An editable combo box and a spin box hold a line edit of their own, which is left out so
        // that the control is changed as a whole.
        if (isControl && IsUsable(*control) && control->window() == &dialog
            && qobject_cast<QComboBox*>(control->parentWidget()) == nullptr
            && qobject_cast<QSpinBox*>(control->parentWidget()) == nullptr)
            controls.push_back(control);
    }
    if (controls.empty())
        return;
    QWidget& control = *m_walk.Pick(controls);
    m_walk.Announce(QString("fiddle with %1 in %2").arg(control.objectName(), dialog.metaObject()->className()));

    if (auto* const line = qobject_cast<QLineEdit*>(&control)) {
        if (!line->isReadOnly()) {
            // With everything selected, insert replaces the text as typing would. Unlike setText
            // it obeys the line's validator, so a line for numbers can turn a word down.
            line->selectAll();
            line->insert(m_walk.Pick(kWords));
        }
    } else if (auto* const text = qobject_cast<QPlainTextEdit*>(&control)) {
        if (!text->isReadOnly()) {
            // Otherwise the text goes in at the cursor and what was there remains.
            if (m_walk.Chance(0.5))
                text->selectAll();
            text->insertPlainText(m_walk.Pick(kTexts));
        }
    } else if (auto* const combo = qobject_cast<QComboBox*>(&control)) {
        if (combo->count() > 0) {
            const int index = m_walk.Below(combo->count());
            combo->setCurrentIndex(index);
            // Qt emits this signal only for a user's own choice, not for setCurrentIndex, so code
            // that listens to it would miss the change.
            Q_EMIT combo->activated(index);
        }
    } else if (auto* const spin = qobject_cast<QSpinBox*>(&control)) {
        // Goes at most 20 above the minimum: a range of 0 to 100 gives 0 to 20, and one of 1 to 3
        // gives 1 to 3.
        spin->setValue(spin->minimum() + m_walk.Below(std::min(spin->maximum() - spin->minimum(), 20) + 1));
    } else if (auto* const tabs = qobject_cast<QTabBar*>(&control)) {
        if (tabs->count() > 0)
            tabs->setCurrentIndex(m_walk.Below(tabs->count()));
    } else if (auto* const button = qobject_cast<QAbstractButton*>(&control)) {
        button->click();
    }
}

// Keeps every alert, and adds it to the faults once for each fault text that it contains.
void User::Note(const QString& alert)
{
    m_alerts += alert;
    for (const QString& text : kFaultTexts) {
        if (alert.contains(text))
            m_faults += "An alert: " + alert;
    }
}
