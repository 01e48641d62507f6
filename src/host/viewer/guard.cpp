/*
 * Runs code that may fail and turns its error into an alert, shown at once or queued to the event
 * loop. The plug-in and repaint runners raise a flag around Run, and the rollback restores the
 * flag's earlier value, so a nested run does not lower it too soon.
 */
#include "host/viewer/guard.h"

#include "host/viewer/captions.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopedValueRollback>

namespace host {

void Guard::Alert(const QString& text)
{
    if (m_isPainting) {
        AlertLater(text);
        return;
    }
    QWidget* const active = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, ViewerCaption(), text, QMessageBox::Ok,
                    active != nullptr ? active : m_window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool Guard::Run(const std::function<void()>& body, Report report)
{
    const std::optional<Error> error = Attempt(body);
    if (!error)
        return true;
    if (report == Report::Now)
        Alert(error->Message());
    else
        AlertLater(error->Message());
    return false;
}

bool Guard::RunPlugIn(const std::function<void()>& body, Report report)
{
    const QScopedValueRollback running(m_plugInIsRunning, true);
    return Run(body, report);
}

void Guard::RunPainting(const std::function<void()>& body)
{
    const QScopedValueRollback painting(m_isPainting, true);
    Run(body, Report::Later);
}

void Guard::AlertLater(const QString& text)
{
    // The exchange remembers the new text while comparing the old one. The failures A, A, B, A
    // queue three alerts, since only an immediate repeat is dropped.
    if (std::exchange(m_lastPutOff, text) == text)
        return;
    QMetaObject::invokeMethod(
        this, [this, text] { Alert(text); }, Qt::QueuedConnection);
}

} // namespace host
