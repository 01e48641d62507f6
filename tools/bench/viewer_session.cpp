/*
 * Keeps one document open in the workbench, settling the windows after closing and after opening,
 * so that a dialog from either step ends in an exception.
 */
#include "viewer_session.h"

#include <QApplication>

#include <stdexcept>

ViewerSession::ViewerSession(QString path) : m_path(std::move(path))
{
    Reopen();
}

void ViewerSession::Reopen()
{
    if (m_doc != DocRef::None)
        bench.Close(std::exchange(m_doc, DocRef::None));
    Settle();
    m_doc = bench.Open(m_path);
    if (m_doc == DocRef::None)
        throw std::runtime_error("The viewer refused " + m_path.toStdString());
    Settle();
}

void ViewerSession::Settle()
{
    // processEvents alone can leave deferred deletions pending, so they are sent first.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    if (const QStringList complaints = dialogs.TakeComplaints(); !complaints.empty())
        throw std::runtime_error(complaints.join(u'\n').toStdString());
}
