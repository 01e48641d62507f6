// From the start of a process to the first page painted, for a long document and for a short one.
#include "benchmarks.h"
#include "child.h"
#include "host/viewer/document_tabs.h"
#include "host/viewer/page_view.h"
#include "host/viewer/viewer.h"
#include "plugin/shell/entry.h"

#include <QPointer>

#include <cstdio>

namespace {

constexpr int kRuns = 7; // A start takes little time, and varies much.

/// Waits for the page view to have painted its page, and then ends the event loop.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* const widget = qobject_cast<QWidget*>(watched);
        auto* const view = widget != nullptr ? qobject_cast<host::PageView*>(widget->parentWidget()) : nullptr;
        if (event->type() == QEvent::Paint && view != nullptr && widget == view->viewport()) {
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
        } else if (view->HasPage()) {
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
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run)
        times.push_back(AskChild(ChildMode::Open, documents.PathOf(fixture), documents.NewFolder()).time.count());
    return Seconds(Median(std::move(times)));
}

} // namespace

/// What the viewer's main() does, but for the plug-in, which is linked in.
int OpenUntilPainted(const QString& file)
{
    host::Viewer viewer;
    viewer.Window().show();
    if (!viewer.StartPlugIn("PDFVellumKit.api", PlugInMain))
        return EXIT_FAILURE;
    const FirstPaintWatch watch;
    if (viewer.Window().Tabs().Open(file) == nullptr)
        return EXIT_FAILURE;
    return QApplication::exec();
}

double MeasureOpen(Documents& documents)
{
    const Seconds many = TimeToFirstPage(documents, Fixture::ManyPages);
    const Seconds one = TimeToFirstPage(documents, Fixture::OnePage);
    Detail("open", "seconds for 2,500 pages", many.count());
    Detail("open", "seconds for one page", one.count());
    return many / one;
}
