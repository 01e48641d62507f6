// From the start of a process to the first page painted, for a long document and for a short one.
#include "benchmarks.h"
#include "child.h"
#include "host/viewer/document_tabs.h"
#include "host/viewer/page_view.h"
#include "host/viewer/viewer.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>

#include <cstdio>

namespace {

constexpr int kRuns = 11; // A start takes little time, and varies much.
constexpr const char* kModuleName = "PDFVellumKit.api";

/// Waits for the page view to have painted its page, drawn off the window's thread, and then ends the event loop.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* const widget = qobject_cast<QWidget*>(watched);
        auto* const view = widget != nullptr ? qobject_cast<host::PageView*>(widget->parentWidget()) : nullptr;
        if (view != nullptr && widget == view->viewport()) {
            // Called once the paint is done.
            QMetaObject::invokeMethod(
                this, [this, view = QPointer(view)] { Check(view); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Check(host::PageView* view)
    {
        if (view == nullptr || m_isDone)
            return;
        if (!view->Problem().isEmpty()) {
            std::fprintf(stderr, "The page was not painted: %s\n", qPrintable(view->Problem()));
            QCoreApplication::exit(EXIT_FAILURE);
        } else if (view->HasPage() && !view->IsDrawing()) {
            std::puts("painted");
            std::fflush(stdout);
            QCoreApplication::exit(EXIT_SUCCESS);
        } else {
            return;
        }
        m_isDone = true;
    }

    bool m_isDone = false;
};

Seconds TimeToFirstPage(Documents& documents, Fixture fixture)
{
    return AskChild(ChildMode::Open, documents.PathOf(fixture), documents.NewFolder()).time;
}

} // namespace

/// What the viewer's main() does, with the plug-in module that it would load.
int OpenUntilPainted(const QString& file)
{
    host::Viewer viewer;
    viewer.Window().show();
    const QString module = QDir(viewer.plugInsFolder).filePath(kModuleName);
    if (!QFile::exists(module) || !viewer.LoadPlugIn(module)) {
        std::fprintf(stderr, "Cannot load %s\n", qPrintable(module));
        return EXIT_FAILURE;
    }
    const FirstPaintWatch watch;
    if (viewer.Window().Tabs().Open(file) == nullptr)
        return EXIT_FAILURE;
    return QApplication::exec();
}

double MeasureOpen(Documents& documents)
{
    // In turns, so that what else the machine does weighs on both alike.
    std::vector<double> many;
    std::vector<double> one;
    for (int run = 0; run < kRuns; ++run) {
        many.push_back(TimeToFirstPage(documents, Fixture::ManyPages).count());
        one.push_back(TimeToFirstPage(documents, Fixture::OnePage).count());
    }
    Detail("open", "seconds for 2,500 pages", Median(many));
    Detail("open", "seconds for one page", Median(one));
    return Median(many) / Median(one);
}
