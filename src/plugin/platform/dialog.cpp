/*
 * Runs dialogs over the window in front, with their handlers guarded against errors. DoModal goes
 * through Create, where OnInitDialog may already end the dialog. Only m_ended tells of that:
 * QDialog's done does not keep a later exec from showing the dialog.
 */
#include "plugin/platform/dialog.h"

#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/platform/wait_cursor.h"

#include <QApplication>
#include <QWindow>

QWidget* OwnerWindow()
{
    if (QWidget* const modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* const active = QApplication::activeWindow())
        return active;
    return g_hostWindowData.mainWindow;
}

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

DialogResult CDialog::DoModal()
{
    if (!Create())
        return static_cast<DialogResult>(result());

    // Being shown over the owner is all that is wanted: as a parent it would also delete the dialog.
    if (const QWidget* const owner = OwnerWindow(); parentWidget() == nullptr && owner != nullptr) {
        // windowHandle is null until the native window has been created.
        create();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    const ArrowCursor arrow;
    return static_cast<DialogResult>(exec());
}

bool CDialog::Create()
{
    m_ended = false;
    // A failed initialisation counts as Cancel, so DoModal answers IDCANCEL without showing
    // anything.
    if (!AlertOnError([this] { OnInitDialog(); }))
        EndDialog(IDCANCEL);
    return !m_ended;
}

void CDialog::accept()
{
    AlertOnError([this] { OnOK(); });
}

void CDialog::reject()
{
    AlertOnError([this] { OnCancel(); });
}

void CDialog::EndDialog(DialogResult result)
{
    m_ended = true;
    done(result);
}
