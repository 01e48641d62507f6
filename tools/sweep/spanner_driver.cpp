/*
 * Plays the user of the Spanner Tool with key presses, pointer moves and clicks, and judges where
 * they lead. The tool's overlap level is mirrored in m_overlap and m_isPastLast, so every press of
 * an arrow key must be matched there. Hover sets the level and reads the hit from the global
 * g_contentHit; Click and Navigate then build on that state. Navigate compares the node selected
 * in the tree with the object that GoalOf derives from the hit.
 */
#include "spanner_driver.h"

#include "host/pdf/page.h"
#include "host/viewer/doc_view.h"
#include "plugin/inspector/info/hit_resources.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/cos_access.h"
#include "support/controls.h"

#include <QAction>
#include <QTreeWidget>

namespace {

host::PageView& PagesOf(Session& session)
{
    return host::DocView::Of(session.bench.PageView()).Pages();
}

/// The object that a command is to lead to.
CosObj GoalOf(HitCommand command, const CContentHit& hit, CosObj page)
{
    // This relies on the order of the command identifiers: every stroke command must be numbered
    // from ID_HITNAV_STROKE_DEFAULT_CS upwards, and every fill command below it.
    const PaintSides side = command >= ID_HITNAV_STROKE_DEFAULT_CS ? PAINT_STROKE : PAINT_FILL;
    switch (command) {
    case ID_HITNAV_PAGE: return page;
    case ID_HITNAV_CONTENT_STREAM: return EntryOf(page, "Contents");
    case ID_HITNAV_ANNOT: return hit.m_chain.front();
    case ID_HITNAV_FORM:
    // An inline image takes the last place in the chain, so the object sought is the one before
    // it. In a chain of three that is index 1 with an inline image and index 2 without. The chain
    // must be long enough for this.
    case ID_HITNAV_IMAGE: return hit.m_chain[hit.m_chain.size() - (hit.m_inlineImage ? 2 : 1)];
    case ID_HITNAV_FONT: return hit.m_fontObj;
    case ID_HITNAV_EXTGSTATE: return hit.m_extGStateObj;
    case ID_HITNAV_FILL_DEFAULT_CS:
    case ID_HITNAV_STROKE_DEFAULT_CS: return GetHitDefaultColorSpaceObj(hit, side);
    case ID_HITNAV_FILL_CS:
    case ID_HITNAV_STROKE_CS: return GetHitColorSpaceObj(hit, side);
    case ID_HITNAV_FILL_PATTERN:
    case ID_HITNAV_STROKE_PATTERN: return GetHitPatternObj(hit, side);
    case ID_HITNAV_FILL_SHADING:
    // On a shading hit the shading is the end of the chain, whichever side the command names;
    // other hits are asked for the shading of that side.
    case ID_HITNAV_STROKE_SHADING: return IsShadingKind(hit.m_kind) ? hit.m_chain.back() : GetHitShadingObj(hit, side);
    default: throw std::logic_error("The command does not navigate");
    }
}

} // namespace

QString NameOf(HitKind kind)
{
    switch (kind) {
    case HIT_ANNOT: return "annotation";
    case HIT_ANNOT_FORM: return "annotation form";
    case HIT_ANNOT_IMAGE: return "annotation image";
    case HIT_ANNOT_PATH: return "annotation path";
    case HIT_ANNOT_SHADING: return "annotation shading";
    case HIT_ANNOT_TEXT: return "annotation text";
    case HIT_PAGE_FORM: return "page form";
    case HIT_PAGE_IMAGE: return "page image";
    case HIT_PAGE_PATH: return "page path";
    case HIT_PAGE_SHADING: return "page shading";
    case HIT_PAGE_TEXT: return "page text";
    // Covers HIT_NONE, and any kind that is not listed.
    default: return "bare page";
    }
}

SpannerDriver::SpannerDriver(Session& session) : m_session(session)
{
    // Toggle only flips the tool, so it must be inactive when a driver is built. The destructor
    // flips it back.
    Toggle();
}

SpannerDriver::~SpannerDriver()
{
    // The tool keeps its overlap level, and the next driver starts from the first.
    if (m_isPastLast)
        m_session.bench.PressKey(Qt::Key_Down);
    for (; !m_isPastLast && m_overlap > 0; --m_overlap)
        m_session.bench.PressKey(Qt::Key_Up);
    Toggle();
}

void SpannerDriver::Toggle()
{
    m_session.bench.ToolButton("MRVN:ObjectSelTool").trigger();
}

bool SpannerDriver::TurnTo(int page)
{
    m_session.Step(QString("turn to page %1").arg(page + 1));
    host::PageView& pages = PagesOf(m_session);
    pages.GoToPage(page);
    // The view is asked only after its events have run.
    m_session.Settle();
    return pages.PageIndex() == page && pages.HasPage();
}

CContentHit SpannerDriver::Hover(const Spot& spot)
{
    Workbench& bench = m_session.bench;
    m_session.Step(QString("page %1 at (%2, %3), overlap %4")
                       .arg(spot.page + 1)
                       .arg(spot.point.x())
                       .arg(spot.point.y())
                       .arg(spot.overlap));
    // Going back from past the last object means wrapping first. With m_overlap at 3 and level 1
    // wanted, the first press leads to 0 and the second to 1.
    while (m_isPastLast || m_overlap < spot.overlap) {
        bench.PressKey(Qt::Key_Down);
        m_overlap = std::exchange(m_isPastLast, false) ? 0 : m_overlap + 1;
    }
    for (; m_overlap > spot.overlap; --m_overlap)
        bench.PressKey(Qt::Key_Up);

    bench.MovePointer(spot.point);
    // HIT_NONE at level 0 is the bare page, not the end of the overlaps, and must not make the
    // next Hover wrap.
    m_isPastLast = m_overlap > 0 && g_contentHit.m_kind == HIT_NONE;
    return g_contentHit;
}

void SpannerDriver::Click(const Spot& spot)
{
    // Only the point is used here. The overlap level is whatever the last Hover left, so hover
    // over the same spot first.
    m_session.bench.Click(spot.point);
    m_session.Settle();
    // The tool ignores clicks while its cursor flashes. Picking it anew is quicker than waiting.
    Toggle();
    Toggle();
}

void SpannerDriver::Navigate(const QString& label, const CContentHit& hit, HitCommand command,
                             const std::function<void()>& action)
{
    const CosObj goal = GoalOf(command, hit, PagesOf(m_session).GetPage().Object());
    CPDFVKView& window = m_session.Tree().Window();
    // An earlier selection must not pass for success. Selecting another node instead would cost more than the
    // navigation itself, for that node is brought up to date.
    Find<QTreeWidget>(window, "IDC_COS_TREE").setCurrentItem(nullptr);
    Check(window.GetSelected() == nullptr, "The tree keeps its selection without a current item");
    action();

    const CPDFNodeCos* const selected = window.GetSelected();
    // The order of the cases matters. Without a goal there is nothing to reach, whatever the tree
    // shows. Reaching the goal counts even if an alert came up, and an alert explains a miss
    // before the wrong node does. No step begins in here, so alerts since the caller's last Step
    // count as well.
    if (const QString alerts = m_session.Alerts(); IsNull(goal))
        Report(Topic::PassedOver, label + ": the document lacks the object");
    else if (selected != nullptr && selected->Shows(goal))
        Report(Topic::Reached, label);
    else if (!alerts.isEmpty())
        Report(Topic::Missed, label + ": " + alerts);
    else if (selected != nullptr)
        Report(Topic::Missed, label + ": led to another node without a word");
    else
        Check(false, label + ": nothing was selected, and nothing was said");
}
