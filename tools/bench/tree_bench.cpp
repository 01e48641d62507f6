// The tree window: expanding large containers and the page list, and showing a long stream.
#include "benchmarks.h"
#include "measure.h"
#include "mupdf_file.h"
#include "plugin/model/cos_node.h"
#include "plugin/treewnd/controls/info_pane.h"
#include "viewer_session.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>

namespace {

constexpr int kRuns = 5;

/// Lays out and paints what changed.
void Show(QAbstractScrollArea& area)
{
    QApplication::processEvents();
    area.viewport()->repaint();
}

void ShowWindow(QWidget& window, QSize size)
{
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("A window did not appear");
}

/// Rows under one expanded row, as many as a container has entries, in a tree that is empty.
void FillTree(QTreeWidget& tree)
{
    auto* const top = new QTreeWidgetItem(&tree, {"Entries"});
    QList<QTreeWidgetItem*> rows;
    rows.reserve(kContainerSize);
    for (int index = 0; index < kContainerSize; ++index)
        rows.append(new QTreeWidgetItem({QString("[%1] Integer %1").arg(index)}));
    top->addChildren(rows);
    top->setExpanded(true);
    Show(tree);
}

/// At its quickest: just after the same was done, with memory and caches warm.
double FillBareTree(QTreeWidget& tree)
{
    FillTree(tree);
    tree.clear();
    const double time = TimeOf([&] { FillTree(tree); }).count();
    tree.clear();
    return time;
}

struct ExpandTimes {
    std::vector<double> builds;
    std::vector<double> refreshes;
};

/// Expands the catalog's entry in a tree that has seen nothing of it, and then refreshes it.
void ExpandEntry(ViewerSession& session, const QString& key, ExpandTimes& times)
{
    session.Reopen();
    const TreeDriver tree = session.Tree();
    CPDFNodeCos& node = tree.Node(key);
    times.builds.push_back(TimeOf([&] {
                               tree.Expand(node);
                               Show(tree.Tree());
                           }).count());
    // The refresh goes by the node's menu, which opens on the selected row.
    tree.Select(node);
    session.Settle();
    times.refreshes.push_back(TimeOf([&] {
                                  tree.RunCommand(node, {"Refresh Node"});
                                  Show(tree.Tree());
                              }).count());
    if (node.GetChildCount() != kContainerSize)
        throw std::runtime_error("The tree shows another number of entries");
}

/// The worst of the container's times, in medians.
double WorstOf(const QString& key, const ExpandTimes& times)
{
    const double build = Median(times.builds);
    const double refresh = Median(times.refreshes);
    Detail("expand", key + " built, seconds", build);
    Detail("expand", key + " refreshed, seconds", refresh);
    return std::max(build, refresh);
}

Seconds TimeExpanding(ViewerSession& session, const QString& path, int count)
{
    CPDFNodeCos* node = nullptr;
    return MedianTime(
        kRuns,
        [&] {
            const TreeDriver tree = session.Tree();
            tree.Expand(*node);
            Show(tree.Tree());
            if (node->GetChildCount() != count)
                throw std::runtime_error("The tree shows another number of entries");
        },
        [&] {
            session.Reopen();
            node = &session.Tree().Node(path);
        });
}

} // namespace

double MeasureExpand(Documents& documents)
{
    ViewerSession session(documents.PathOf(Fixture::Containers));
    QTreeWidget bare;
    bare.setHeaderHidden(true);
    ShowWindow(bare, session.Tree().Tree().size());

    // In turns, so that what else the machine does weighs on all alike.
    std::vector<double> bareTimes;
    ExpandTimes array;
    ExpandTimes dict;
    for (int run = 0; run < kRuns; ++run) {
        bareTimes.push_back(FillBareTree(bare));
        ExpandEntry(session, "Array", array);
        ExpandEntry(session, "Dict", dict);
    }
    const double bareTime = Median(bareTimes);
    Detail("expand", "bare tree, seconds", bareTime);
    const double arrayTime = WorstOf("Array", array);
    return std::max(arrayTime, WorstOf("Dict", dict)) / bareTime;
}

double MeasurePages(Documents& documents)
{
    ViewerSession session(documents.PathOf(Fixture::PageList));
    const Seconds pages = TimeExpanding(session, "Pages/Kids", kPageListSize);
    const Seconds plain = TimeExpanding(session, "Plain", kPageListSize);
    Detail("pages", "pages, seconds", pages.count());
    Detail("pages", "plain dictionaries, seconds", plain.count());
    return pages / plain;
}

double MeasureStream(Documents& documents)
{
    const QString& path = documents.PathOf(Fixture::LongText);
    ViewerSession session(path);
    CPDFNodeCos* stream = nullptr;
    const Seconds shown = MedianTime(
        kRuns,
        [&] {
            const TreeDriver tree = session.Tree();
            tree.Select(*stream);
            Show(tree.Pane().Text());
        },
        [&] {
            session.Reopen();
            stream = &session.Tree().Node("Text");
        });
    if (!session.Tree().PaneText().contains("colophon"))
        throw std::runtime_error("The info pane does not show the stream's text");

    MupdfFile file(path);
    QPlainTextEdit bare;
    ShowWindow(bare, session.Tree().Pane().size());
    const Seconds decoded = MedianTime(
        kRuns,
        [&] {
            bare.setPlainText(QString::fromLatin1(file.DecodeCatalogStream("Text")));
            Show(bare);
        },
        [&] { bare.clear(); });
    Detail("stream", "info pane, seconds", shown.count());
    Detail("stream", "bare text edit, seconds", decoded.count());
    return shown / decoded;
}
