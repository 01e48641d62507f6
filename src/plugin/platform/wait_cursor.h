#pragma once

#include <QCursor>
#include <QGuiApplication>

/// Shows the wait cursor while it lives.
class CWaitCursor {
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

/// Puts the wait cursor aside while a dialog waits for the user.
class ArrowCursor {
public:
    ArrowCursor() : m_overrides(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_overrides)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowCursor()
    {
        if (m_overrides)
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;

private:
    bool m_overrides;
};
