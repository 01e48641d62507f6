/*
 * Watches the whole application for modal dialogs and popup menus as they show, and answers them
 * from a queue of steps. The event filter defers to Handle, which runs the front step through Play
 * and then closes whatever is still open. Failures are gathered as text and not thrown, because
 * this code runs inside the event loop of the window. TakeComplaints must be called to learn of
 * them, and it also reports steps that are still queued.
 */
#include "support/dialog_driver.h"

#include "support/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

bool WaitsForTheUser(const QObject& object)
{
    if (const auto* const dialog = qobject_cast<const QDialog*>(&object))
        return dialog->isModal();
    // A submenu opens while its parent is still the active popup.
    const auto* const menu = qobject_cast<const QMenu*>(&object);
    // Submenus are opened by ChooseItem within a running step, so they must not use up a step of
    // their own.
    return menu != nullptr && qobject_cast<QMenu*>(menu->parentWidget()) == nullptr;
}

QString Describe(const QWidget& window)
{
    const auto* const box = qobject_cast<const QMessageBox*>(&window);
    return QString("%1 \"%2\"").arg(window.metaObject()->className(), box ? box->text() : window.windowTitle());
}

void Dismiss(QWidget& window)
{
    auto* const dialog = qobject_cast<QDialog*>(&window);
    window.close();
    // A dialog may ignore the request to close, as a message box without an escape button does.
    // Calling done ends it all the same.
    if (dialog != nullptr && dialog->isVisible())
        dialog->done(QDialog::Rejected);
}

} // namespace

DialogDriver::DialogDriver()
{
    qApp->installEventFilter(this);
}

void DialogDriver::ExpectMessage(const QString& text, QMessageBox::StandardButton answer)
{
    Queue("the message \"" + text + '"', [text, answer](QWidget& window) {
        const auto* const box = qobject_cast<QMessageBox*>(&window);
        // The text needs to be just a part of the message. A box without the wanted button counts
        // as a mismatch and is left untouched.
        if (box == nullptr || !box->text().contains(text) || box->button(answer) == nullptr)
            return false;
        box->button(answer)->click();
        return true;
    });
}

void DialogDriver::ExpectMenu(const QStringList& path)
{
    Expect<QMenu>([path](QMenu& menu) { ChooseItem(menu, path); });
}

void DialogDriver::ExpectFile(const QString& path, const QString& filter)
{
    Expect<QFileDialog>([path, filter](QFileDialog& dialog) {
        if (!filter.isEmpty())
            Choose(dialog, "fileTypeCombo", filter);
        Find<QAbstractItemView>(dialog, "listView").clearSelection(); // It would win over the text.
        Find<QLineEdit>(dialog, "fileNameEdit").setText(path);
        // QFileDialog makes accept protected, so the call goes through the base class. It is
        // virtual and still runs the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    });
}

void DialogDriver::ExpectPrint(const QString& pdfPath)
{
    Expect<QPrintDialog>([pdfPath](QPrintDialog& dialog) {
        auto& printers = Find<QComboBox>(dialog, "printers");
        printers.setCurrentIndex(printers.count() - 1); // "Print to File" comes last.
        Find<QLineEdit>(dialog, "filename").setText(pdfPath);
        PressOk(dialog);
    });
}

QStringList DialogDriver::TakeComplaints()
{
    for (const Step& step : std::exchange(m_steps, {}))
        m_complaints += "Never appeared: " + step.expected;
    return std::exchange(m_complaints, {});
}

bool DialogDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && WaitsForTheUser(*watched)) {
        auto* const window = static_cast<QWidget*>(watched);
        // The Show event arrives before the window runs its own event loop, so the work waits for
        // the next turn. With the window as context, the call is dropped if the window is
        // destroyed first.
        QTimer::singleShot(0, window, [this, window] { Handle(*window); });
    }
    return false;
}

void DialogDriver::Queue(const QString& expected, std::function<bool(QWidget&)> run)
{
    // Inserts before the first step from an outer level, thus behind those queued at the same
    // level. If B waits at depth 0 and a running step queues X and Y at depth 1, the order becomes
    // X, Y, B.
    const auto behindSiblings =
        std::ranges::find_if(m_steps, [this](const Step& step) { return step.depth < m_depth; });
    m_steps.insert(behindSiblings, {expected, std::move(run), m_depth});
}

void DialogDriver::Handle(QWidget& window)
{
    if (!window.isVisible())
        return;

    // A step may destroy its window, so the pointer is checked afterwards and the description is
    // taken beforehand.
    const QPointer<QWidget> alive(&window);
    const QString description = Describe(window);
    try {
        // Steps queued during Play get the higher depth. The old value returns even when a step
        // throws.
        const QScopedValueRollback nested(m_depth, m_depth + 1);
        Play(window, description);
    } catch (const std::exception& exception) {
        m_complaints += QString("In %1: %2").arg(description, exception.what());
    }
    if (alive && window.isVisible())
        Dismiss(window);
}

void DialogDriver::Play(QWidget& window, const QString& description)
{
    if (m_steps.empty()) {
        if (onUnexpected)
            onUnexpected(window);
        else
            m_complaints += "Not expected: " + description;
        return;
    }

    const QPointer<QWidget> alive(&window);
    const Step step = m_steps.front();
    // The step leaves the queue before it runs, because a window that it opens is handled
    // meanwhile and must find the next step in front.
    m_steps.pop_front();
    if (step.run(window)) {
        // A step may only look at a menu.
        if (alive && window.isVisible() && qobject_cast<QMenu*>(&window) == nullptr)
            m_complaints += "Left open: " + description;
    } else if (onUnexpected) {
        // With a handler set, the unmatched step goes back to the front and waits for its own
        // window. Without one, it is used up by the complaint.
        m_steps.push_front(step);
        onUnexpected(window);
    } else {
        m_complaints += QString("Expected %1, but got %2").arg(step.expected, description);
    }
}
