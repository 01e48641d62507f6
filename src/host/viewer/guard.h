#pragma once

#include "host/core/error.h"
#include "host/core/singular.h"

#include <QObject>

class QWidget;

namespace host {

/// Stands between the event loop and whatever can fail, and tells the user what did.
class Guard : public QObject, public Singular<Guard> {
public:
    /// When the user hears of a failure.
    enum class Report {
        Now,
        /// From the event loop, and not twice in a row: for what runs on every repaint or pointer move.
        Later,
    };

    /// Alerts are shown over the active window, or else over this one.
    void SetWindow(QWidget* window) { m_window = window; }

    /// Modal, and never rich text. During a repaint it is put off.
    void Alert(const QString& text);

    /// False when the body failed.
    bool Run(const std::function<void()>& body, Report report = Report::Now);
    /// The same for a body that calls into a plug-in.
    bool RunPlugIn(const std::function<void()>& body, Report report = Report::Now);
    /// The same for a repaint, in which no dialog may open.
    void RunPainting(const std::function<void()>& body);

    /// While a plug-in's procedure runs, nothing that it may be using can be taken away.
    bool IsPlugInRunning() const { return m_plugInIsRunning; }

private:
    void AlertLater(const QString& text);

    QWidget* m_window = nullptr;
    QString m_lastPutOff;
    bool m_plugInIsRunning = false;
    bool m_isPainting = false;
};

} // namespace host
