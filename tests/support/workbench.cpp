/*
 * Drives a live viewer from code, through its tabs, its named commands and Qt events sent straight
 * to its widgets. Calls go through one State, which owns the temporary folder and the viewer. A
 * DocRef is looked up among the tabs on each use, while zoom, pointer and key calls go to the
 * active document. A point in page space is turned into device pixels, scrolled into view and made
 * relative to the viewport before an event carries it. A document that is not open or a command
 * that does not exist ends in std::runtime_error.
 */
#include "support/workbench.h"

#include "host/pdf/page.h"
#include "host/viewer/document_tabs.h"
#include "host/viewer/viewer.h"
#include "plugin/shell/entry.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

/// Holds a letter page at zoom 1, with room for a popup beside it.
constexpr QSize kWindowSize{1000, 960};

// Names are compared exactly, and the first match in the order of the holders wins. An empty list
// of holders ends in the throw too.
QAction& FindAction(const QList<QWidget*>& holders, const QString& name)
{
    for (const QWidget* holder : holders) {
        for (QAction* action : holder->actions()) {
            if (action->objectName() == name)
                return *action;
        }
    }
    throw std::runtime_error("There is no command named " + name.toStdString());
}

template <typename Holder>
QList<QWidget*> Holders(const QWidget& window)
{
    // findChildren searches the whole tree below the window, so nested menus are found as well as
    // direct children.
    const QList<Holder*> found = window.findChildren<Holder*>();
    return {found.begin(), found.end()};
}

void SendMouse(QWidget& window, QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers)
{
    // Qt wants the buttons that are down after the event: the button itself for a press, none for
    // its release or for a plain move.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, at, window.mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(&window, &event);
}

} // namespace

struct Workbench::State {
    host::DocumentTabs& Tabs() { return viewer.Window().Tabs(); }

    host::DocView& View(DocRef doc) { return Checked(Tabs().Find(doc)); }
    host::PageView& Pages() { return Checked(Tabs().Active()).Pages(); }

    static host::DocView& Checked(host::DocView* view)
    {
        if (view == nullptr)
            throw std::runtime_error("The document is not open");
        return *view;
    }

    /// Scrolls the point of page space into view, and answers where the window shows it.
    QPoint Reach(QPointF point)
    {
        // The origin is read only after the scroll, which may change it. With the origin then at
        // (0, 900), the device point (300, 1400) answers (300, 500).
        host::PageView& pages = Pages();
        const QPoint device = pages.Layout().ToDevice(point).toPoint();
        pages.ScrollToRect({device, QSize(1, 1)}, 0);
        return device - pages.Origin();
    }

    /// The same, and moves the pointer there.
    QPoint Approach(QPointF point, Qt::KeyboardModifiers modifiers)
    {
        const QPoint at = Reach(point);
        SendMouse(*Pages().viewport(), QEvent::MouseMove, Qt::NoButton, at, modifiers);
        return at;
    }

    // Declared before the viewer, so it is destroyed after it: the folder still exists while the
    // viewer shuts down.
    QTemporaryDir folder;
    host::Viewer viewer;
};

Workbench::Workbench() : m_state(std::make_unique<State>())
{
    // This must come before the plug-in starts, since setPath does not affect QSettings objects
    // that already exist.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, TempPath("settings"));
        QSettings::setPath(format, QSettings::SystemScope, TempPath("system-settings"));
    }
    host::MainWindow& window = GetViewer().Window();
    window.resize(kWindowSize);
    window.show();
    // Runs the event loop until the window is exposed or the wait times out. The plug-in starts
    // only after that.
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("The viewer's window did not appear");
    if (!GetViewer().StartPlugIn("PDFVellumKit.api", PlugInMain))
        throw std::runtime_error("The plug-in did not start");
}

// Defined here because State is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
Workbench::~Workbench() = default;

host::Viewer& Workbench::GetViewer()
{
    return m_state->viewer;
}

QString Workbench::TempPath(const QString& name) const
{
    return m_state->folder.filePath(name);
}

DocRef Workbench::Open(const QString& path)
{
    const host::DocView* const view = m_state->Tabs().Open(path);
    if (view == nullptr)
        return DocRef::None;
    QApplication::processEvents(); // The view gets its size, and is painted.
    return view->GetDocument().Ref();
}

DocRef Workbench::OpenBytes(const QByteArray& pdf, const QString& name)
{
    // The viewer would only bring a file that is open to the front, so a name in use gets another folder.
    QString path = TempPath(name);
    // Keeps the file's own name and varies the folder: test.pdf, then 2/test.pdf, then 3/test.pdf.
    for (int copy = 2; QFile::exists(path); ++copy)
        path = TempPath(QString("%1/%2").arg(copy).arg(name));
    QDir().mkpath(QFileInfo(path).path());

    QFile file(path);
    // The flush matters because the file object is still open when the viewer reads the path
    // below; bytes left in its buffer would be missing.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
        throw std::runtime_error("Cannot write " + path.toStdString());
    const host::DocView& view = State::Checked(m_state->Tabs().OpenOrThrow(path));
    QApplication::processEvents();
    return view.GetDocument().Ref();
}

void Workbench::Activate(DocRef doc)
{
    m_state->Tabs().Activate(m_state->View(doc));
}

bool Workbench::Save(DocRef doc)
{
    return m_state->Tabs().Save(m_state->View(doc));
}

bool Workbench::SaveAs(DocRef doc, const QString& path)
{
    return m_state->Tabs().SaveAs(m_state->View(doc), path);
}

void Workbench::Close(DocRef doc)
{
    if (!m_state->Tabs().Close(m_state->View(doc), true))
        throw std::runtime_error("The document stays open");
}

QAction& Workbench::MenuItem(const QString& name)
{
    return FindAction(Holders<host::Menu>(GetViewer().Window()), name);
}

QAction& Workbench::ToolButton(const QString& name)
{
    return FindAction(Holders<host::ToolBar>(GetViewer().Window()), name);
}

PageViewRef Workbench::PageView()
{
    return m_state->Pages().Ref();
}

QWidget& Workbench::PageWindow()
{
    return *m_state->Pages().viewport();
}

void Workbench::SetZoom(double zoom)
{
    m_state->Pages().SetZoom(zoom);
    QApplication::processEvents(); // Scroll bars come and go.
}

void Workbench::MovePointer(QPointF point, Qt::KeyboardModifiers modifiers)
{
    m_state->Approach(point, modifiers);
}

void Workbench::Click(QPointF point, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = m_state->Approach(point, modifiers);
    SendMouse(PageWindow(), QEvent::MouseButtonPress, Qt::LeftButton, at, modifiers);
    SendMouse(PageWindow(), QEvent::MouseButtonRelease, Qt::LeftButton, at, modifiers);
}

void Workbench::RightClick(QPointF point)
{
    const QPoint at = m_state->Approach(point, {});
    // Only the context menu event is sent, with no press or release of the right button. It
    // carries the global position too, for a menu to open at.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, PageWindow().mapToGlobal(at));
    QApplication::sendEvent(&PageWindow(), &event);
}

void Workbench::PressKey(Qt::Key key)
{
    // keyClick sends the press and the release. They go to the page view itself, not to its
    // viewport as the mouse events do.
    QTest::keyClick(&m_state->Pages(), key);
}

QImage Workbench::RenderPage(DocRef doc, int index)
{
    const host::Page page(host::Document::Of(doc), index);
    // Scale 1, over the page's size rounded outwards to whole pixels: 595.3 by 841.9 points give
    // an image area of 596 by 842.
    return page.Render(1, QRectF({}, page.Size()).toAlignedRect());
}
