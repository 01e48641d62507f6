/*
 * Hovers over points of the first pages, descends through the overlapping objects at each, and
 * clicks on every object it has not met before. VisitPage supplies the points, VisitPoint walks
 * the overlap levels, and Inspect checks the info text and the navigation. Two sets, kept across
 * pages, hold the work down: one skips objects already seen, the other limits info popups and
 * samples to one per sort of hit. The spots left in Session::samples are in the order of their
 * discovery.
 */
#include "host/pdf/page.h"
#include "hover_points.h"
#include "plugin/inspector/info/info_text.h"
#include "plugin/prefs/preferences.h"
#include "plugin/util/cos_access.h"
#include "spanner_driver.h"
#include "stages.h"

#include <set>

namespace {

constexpr int kMaxOverlaps = 12;

/// The command that leads where a plain click should.
HitCommand CommandOfClick(const CContentHit& hit)
{
    if (hit.m_kind == HIT_NONE)
        return ID_HITNAV_PAGE;
    if (hit.m_kind == HIT_ANNOT)
        return ID_HITNAV_ANNOT;
    if (IsTextKind(hit.m_kind))
        return ID_HITNAV_FONT;
    // Either shading command would do, since GoalOf takes the end of the chain for a shading hit
    // on both sides.
    if (IsShadingKind(hit.m_kind))
        return ID_HITNAV_STROKE_SHADING;
    // An empty chain, or one with nothing but an inline image, means that the page's own content
    // draws the object. An inline image inside a form has a chain of two and yields
    // ID_HITNAV_FORM, for which GoalOf picks index 0, the form.
    const bool isInPageContent = hit.m_chain.size() == (hit.m_inlineImage ? 1 : 0);
    return isInPageContent ? ID_HITNAV_CONTENT_STREAM : ID_HITNAV_FORM;
}

/// Tells apart the objects of a document.
auto IdentityOf(const CContentHit& hit, int page)
{
    // Objects of the same kind and level with exactly the same box on a page count as one.
    return std::tuple(page, hit.m_kind, hit.m_level, hit.m_bbox.left, hit.m_bbox.top, hit.m_bbox.right,
                      hit.m_bbox.bottom);
}

/// Tells apart hits whose menus differ.
auto SortOf(const CContentHit& hit)
{
    // For the graphics state and the shadings only their presence counts, so hits that differ
    // merely in which object they use are of one sort.
    return std::tuple(hit.m_kind, hit.m_chain.empty(), hit.m_inlineImage, IsNull(hit.m_extGStateObj), hit.m_fillCSName,
                      hit.m_strokeCSName, IsNull(hit.m_fillShadingObj), IsNull(hit.m_strokeShadingObj),
                      hit.m_imageAttrs.flags);
}

class Survey {
public:
    explicit Survey(Session& session) : m_session(session), m_tool(session) {}

    void VisitPage(int index);

private:
    void VisitPoint(Spot spot);
    void Inspect(const Spot& spot, const CContentHit& hit);
    void ShowPopup(const Spot& spot);

    Session& m_session;
    SpannerDriver m_tool;
    std::set<decltype(IdentityOf({}, 0))> m_objects;
    std::set<decltype(SortOf({}))> m_sorts;
};

void Survey::VisitPage(int index)
{
    if (!m_tool.TurnTo(index))
        return Report(Topic::PassedOver, "hovering over a page: it cannot be shown");
    m_session.Step(QString("list the elements of page %1").arg(index + 1));
    auto& page = static_cast<host::Page&>(*AcroView::PageOf(m_session.bench.PageView()));
    for (const QPointF point : HoverPoints(page))
        VisitPoint({index, point});
    Report(Topic::Done, "pages hovered over");
}

void Survey::VisitPoint(Spot spot)
{
    for (; spot.overlap < kMaxOverlaps && m_session.HasTime(); ++spot.overlap) {
        const CContentHit hit = m_tool.Hover(spot);
        Report(Topic::Done, "pointer moves");
        // At level 0, HIT_NONE is the bare page and is inspected like an object. Above that it
        // means that the overlaps are used up. Either way there is nothing deeper, so the loop
        // ends below.
        const bool isPastLast = hit.m_kind == HIT_NONE && spot.overlap > 0;
        if (!isPastLast && m_objects.insert(IdentityOf(hit, spot.page)).second)
            Inspect(spot, hit);
        if (hit.m_kind == HIT_NONE)
            break;
    }
}

void Survey::Inspect(const Spot& spot, const CContentHit& hit)
{
    Report(Topic::Hit, NameOf(hit.m_kind));
    // BuildInfoText is not asked about a text run whose font is no dictionary. For any other hit
    // but the bare page, an empty text fails the file.
    if (IsTextKind(hit.m_kind) && !IsA(hit.m_fontObj, CosType::Dict)) {
        Report(Topic::PassedOver, "info text: the run has no font");
    } else if (hit.m_kind != HIT_NONE) {
        Check(!BuildInfoText(hit).isEmpty(), "There is no info text for the " + NameOf(hit.m_kind));
        Report(Topic::Done, "info texts built");
    }

    if (m_sorts.insert(SortOf(hit)).second) {
        m_session.samples.push_back(spot);
        ShowPopup(spot);
    }
    // Both this click and the one in ShowPopup rely on the overlap level that Hover has just set
    // in VisitPoint.
    m_tool.Navigate("click on " + NameOf(hit.m_kind), hit, CommandOfClick(hit), [&] { m_tool.Click(spot); });
}

void Survey::ShowPopup(const Spot& spot)
{
    // The old value returns at the end of the scope, before Inspect clicks again to navigate.
    const QScopedValueRollback clickForInfo(g_clickForInfo, true);
    m_tool.Click(spot);
}

} // namespace

void SpannerStage(Session& session)
{
    session.samples.clear();
    Survey survey(session);
    for (int index = 0; index < session.FirstPages() && session.HasTime(); ++index)
        survey.VisitPage(index);
    // The survey is still alive here, so its tool is put away after this check, or while the
    // exception of a failed one unwinds.
    session.CheckUnmodified();
}
