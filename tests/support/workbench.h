#pragma once

#include "hostapi/acro_view.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <memory>

class QAction;

namespace host {
class Viewer;
}

/// The real viewer, on screen, with the plug-in started in it, and a user's hands on both. The plug-in is
/// linked in, so its classes can be reached and host operations can be called directly. Its preferences
/// start from their defaults, in a folder that goes with the workbench.
///
/// It knows no test framework: the tools in tools/ use it too. A QApplication must exist.
class Workbench {
public:
    Workbench();
    /// Closes the documents, discarding their changes, and unloads the plug-in.
    ~Workbench();

    host::Viewer& GetViewer();

    /// A path in a folder that goes with the workbench.
    QString TempPath(const QString& name) const;

    // These go the way of the viewer's own commands, so they may show its dialogs: see DialogDriver.

    /// The new active document; None when the file was refused.
    DocRef Open(const QString& path);
    /// Writes the bytes to a temporary file of that name and opens it. Throws when it is refused.
    DocRef OpenBytes(const QByteArray& pdf, const QString& name = "test.pdf");
    void Activate(DocRef doc);
    bool Save(DocRef doc);
    bool SaveAs(DocRef doc, const QString& path);
    /// Discards its changes.
    void Close(DocRef doc);

    /// By the name that it was registered with. Both throw when there is none.
    QAction& MenuItem(const QString& name);
    QAction& ToolButton(const QString& name);

    // The active document's page view. Points are in page space and are scrolled into view first; the
    // events are real ones, sent to the view's window. The pointer moves to a point before it clicks there.

    PageViewRef PageView();
    /// Where the page is drawn; its grab() shows the page with outlines and overlay.
    QWidget& PageWindow();
    /// At 1.0 a point takes one logical pixel.
    void SetZoom(double zoom);
    void MovePointer(QPointF point, Qt::KeyboardModifiers modifiers = {});
    void Click(QPointF point, Qt::KeyboardModifiers modifiers = {});
    void RightClick(QPointF point);
    void PressKey(Qt::Key key);

    /// The page as the host renders it now, one pixel to the point. Throws when it cannot.
    QImage RenderPage(DocRef doc, int index);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
