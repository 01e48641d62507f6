// The tree and the page move each other. This is all that the tree window knows of the inspector.
#include "plugin/inspector/hit_geometry.h"
#include "plugin/inspector/object_selection.h"
#include "plugin/inspector/spanner_tool.h"
#include "plugin/model/document_nodes.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/platform/owned.h"
#include "plugin/platform/wait_cursor.h"
#include "plugin/treewnd/tree_window.h"

namespace {

// Goes with a rectangle in device space, whereas kHighlightMargin widens one in page space.
constexpr int kScrollMargin = 5;
constexpr Fixed kHighlightMargin = FixedFromInt(4);

// Two failures are kept apart: no AnnotPlace at all when the annotation belongs to no page, and
// one without a rectangle when the page is known but cannot be shown.
struct AnnotPlace {
    int pageIndex = 0;
    std::optional<FixedRect> rect; ///< Where it is shown, in page space; none when the page cannot be shown.
};

/// None unless the node is a valid annotation on one of the document's pages.
std::optional<AnnotPlace> PlaceOfAnnot(DocRef doc, const CPDFNodeCos& node)
{
    if (dynamic_cast<const CPDFNodeAnnot*>(&node) == nullptr)
        return std::nullopt;
    const Annot annot = PDModel::AnnotFromCosObj(node.GetCosObj());
    // Page numbers count from 1, and zero or less means no page. Number 3 becomes index 2 below.
    const int pageNumber = node.GetPageNumber();
    if (!PDModel::AnnotIsValid(annot) || pageNumber <= 0)
        return std::nullopt;

    // The page view tells why a page cannot be shown.
    const OwnedPage page = AttemptOr(OwnedPage(), [&] { return OwnedPage(PDModel::AcquirePage(doc, pageNumber - 1)); });
    const std::optional<FixedRect> rect = node.GetAnnotRect();
    // Tested before the rectangle, so that a page that cannot be acquired still yields its index
    // and the view can go there.
    if (!page)
        return AnnotPlace{pageNumber - 1};
    if (!rect)
        return std::nullopt;
    // An annotation with the NoRotate flag stays upright on a rotated page, so the rectangle
    // stored for it is not where it appears and has to be turned.
    const bool staysUpright = (PDModel::FlagsOfAnnot(annot) & ANNOT_NO_ROTATE) != 0;
    return AnnotPlace{pageNumber - 1,
                      staysUpright ? RotateNoRotateRect(*rect, PDModel::PageRotation(page.get())) : *rect};
}

PageViewRef ShowPage(DocViewRef docView, int pageIndex)
{
    const PageViewRef pageView = AcroView::PageViewOf(docView);
    AcroView::BringToFront(docView);
    AcroView::GoToPage(pageView, pageIndex);
    return pageView;
}

} // namespace

void CPDFVKView::OnTreeToDoc(CPDFNodeCos& node)
{
    const CWaitCursor wait;
    // The index comes from the page object, not from the node's place in the tree.
    if (dynamic_cast<CPDFNodePage*>(&node) != nullptr)
        ShowPage(DocView(), PDModel::IndexOfPage(node.GetCosObj()));
    else if (dynamic_cast<CPDFNodeAnnot*>(&node) != nullptr)
        ShowAnnot(node);
}

void CPDFVKView::OnDocToTree()
{
    const CWaitCursor wait;
    const int pageIndex = AcroView::PageIndex(AcroView::PageViewOf(DocView()));
    // The reason is worked out only after a failure, because it takes another search through the
    // page tree.
    if (FindPageNode(pageIndex, true, true) == nullptr)
        AfxMessageBox(WhyPageHasNoNode(pageIndex));
}

void CPDFVKView::OnHighlightSelected()
{
    // Flipped first, because HighlightSelectedAnnot does nothing while the flag is off.
    m_bHighlight = !m_bHighlight;
    // An annotation that was right-clicked goes before the selected node.
    const CPDFNodeCos* const node = ExactCast<CPDFNodeAnnot>(m_pTarget) != nullptr ? m_pTarget : m_pSelected;
    if (!m_bHighlight)
        AcroView::ClearSelection(DocView(), true);
    else if (node != nullptr)
        HighlightSelectedAnnot(*node);
}

void CPDFVKView::OnSnapToSelected()
{
    m_bSnap = !m_bSnap;
    // Switching on moves the document at once to the selected node; switching off leaves the view
    // where it is.
    if (m_bSnap && ValidateNode(m_pSelected, false))
        OnTreeToDoc(*m_pSelected);
}

void CPDFVKView::OnInfoPopups()
{
    g_showInfoPopups = !g_showInfoPopups;
}

void CPDFVKView::OnSpannerTool()
{
    ToggleObjSelTool();
    // The state is asked for after the toggle and not assumed to have flipped.
    SetSpannerCheck(IsObjSelToolActive());
}

void CPDFVKView::OnRefreshView()
{
    const DocViewRef docView = DocView();
    AcroView::BringToFront(docView);
    PDModel::NotifyContentsChanged(AcroView::PageOf(AcroView::PageViewOf(docView)));
}

// Callers need not test the mode: unless highlighting is on and the node can be highlighted,
// nothing happens.
void CPDFVKView::HighlightSelectedAnnot(const CPDFNodeCos& node)
{
    if (!g_showObjSelect || !m_bHighlight || !node.CanHighlight())
        return;
    // A place without a rectangle is on a page that cannot be shown, so there is nothing to mark.
    if (const std::optional<AnnotPlace> place = PlaceOfAnnot(m_pDoc, node); place && place->rect) {
        AcroView::BringToFront(DocView());
        // The selection takes a page number, so index 0 goes in as 1.
        SetObjectSelection({HIT_ANNOT, DocView(), place->pageIndex + 1, GrowRect(*place->rect, kHighlightMargin)});
    }
}

void CPDFVKView::ShowAnnot(const CPDFNodeCos& node)
{
    const std::optional<AnnotPlace> place = PlaceOfAnnot(m_pDoc, node);
    if (!place) {
        Alert("Annotation is not connected to a page.");
        return;
    }
    // The page must be turned to first, because RectToDevice converts by what the page view shows
    // at that moment.
    const PageViewRef pageView = ShowPage(DocView(), place->pageIndex);
    if (!place->rect)
        return;
    AcroView::ScrollToRect(pageView, AcroView::RectToDevice(pageView, *place->rect), kScrollMargin);
    HighlightSelectedAnnot(node);
}

bool CPDFVKView::IsSpannerToolActive()
{
    return IsObjSelToolActive();
}

bool CPDFVKView::AreInfoPopupsShown()
{
    return g_showInfoPopups;
}
