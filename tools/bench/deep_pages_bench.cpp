// The Spanner Tool's click on the one page of a page tree that nests deeply.
#include "benchmarks.h"
#include "measure.h"
#include "plugin/model/cos_node.h"
#include "plugin/treewnd/tree_window.h"
#include "viewer_session.h"

#include <QAction>

#include <stdexcept>

namespace {

constexpr int kRuns = 3;
constexpr QPointF kBlankPoint{300, 400};

/// From a document just opened, with no tree window yet, until the page's node is selected and the window has
/// caught up with it.
Seconds ClickTime(Documents& documents, Fixture fixture)
{
    ViewerSession session(documents.PathOf(fixture));
    return MedianTime(
        kRuns,
        [&] {
            session.bench.Click(kBlankPoint);
            session.Settle();
            const CPDFNodeCos* const selected = session.Tree().Window().GetSelected();
            if (selected == nullptr || selected->GetNodeClassName() != "Page")
                throw std::runtime_error("The click did not reach the page");
        },
        [&] {
            session.Reopen();
            session.bench.SetZoom(1.0);
            if (QAction& tool = session.bench.ToolButton("MRVN:ObjectSelTool"); !tool.isChecked())
                tool.trigger();
            session.Settle();
        });
}

} // namespace

double MeasureDeepPages(Documents& documents)
{
    const Seconds shallow = ClickTime(documents, Fixture::NestedPages);
    const Seconds deep = ClickTime(documents, Fixture::DeeplyNestedPages);
    Detail("deep-pages", QString("seconds at %1 levels").arg(kNestedPageLevels), shallow.count());
    Detail("deep-pages", QString("seconds at %1 levels").arg(kDeeplyNestedPageLevels), deep.count());
    return deep / shallow;
}
