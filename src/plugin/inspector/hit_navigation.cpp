/*
 * Takes a hit to its node in the tree window and selects that node. NavigateToHit brings up the
 * tree, then builds a HitRoute, which looks up the page and annotation nodes once and turns the
 * target into a Destination. Most lookups end in Reached, which falls back to the annotation or
 * page node and adds a failure text. Arrive then selects the node and decides whether to expand
 * it, using g_lastNavObj, the one thing remembered between navigations. The failure text is shown
 * last, after the selection.
 */
#include "plugin/inspector/hit_navigation.h"

#include "plugin/inspector/info/hit_resources.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/shell/application.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/cos_access.h"

namespace {

constexpr auto kNoAnnot = "Cannot Find Annotation. Please Refresh the CosObj Tree";
constexpr auto kNoContents = "Cannot Find Page Content Node that Contains Path";
constexpr auto kNoColorSpace = "Cannot Find Color Space Object";
constexpr auto kNoContentStream = "Cannot Find Page Content Node";

// The object of the node last reached with Expansion::OnSecondVisit. It is emptied when the second
// visit expands the node, so a third visit counts as a first one again.
CosObj g_lastNavObj;

enum class Expansion { Never, OnSecondVisit, Always };

struct Destination {
    NodePtr<CPDFNodeCos> node; ///< After a failure, the nearest one.
    Expansion expansion = Expansion::Never;
    QString failure;
    bool forgetsLastVisit = true; ///< Unless it expands on a second visit, which keeps its own count.
};

/// Finds the nodes that belong to one hit.
class HitRoute {
public:
    HitRoute(CPDFVKView& view, const CContentHit& hit) : m_view(view), m_hit(hit)
    {
        m_page = view.FindPageNode(hit.m_pageIndex, false, false);
        // The hit test puts the annotation's object at the front of the chain, for the annotation
        // itself as for all it holds. A hit of kind HIT_ANNOT is made with m_inAnnot false, so its
        // kind has to be asked for as well.
        if (hit.m_inAnnot || hit.m_kind == HIT_ANNOT)
            m_annot = view.FindAnnotNode(m_page, PDModel::AnnotFromCosObj(hit.m_chain.front()), false);
        // What its appearance holds is looked for below the opened annotation.
        if (hit.m_inAnnot && m_annot)
            m_annot->Expand();
    }

    Destination To(HitTarget target, PaintSides side);

private:
    using Finder = CPDFNodeCos* (CPDFVKView::*)(CPDFNodeCos*, Chain, CosObj, bool);

    Destination ToContentStream();
    Destination ToDrawn();
    Destination ToColorSpace(PaintSides side);
    Destination ToImageColorSpace();
    Destination ToShading(PaintSides side);
    Destination ToColorSpaceResource(CosObj colorSpace);
    Destination ToResource(Finder inAnnot, Finder inPage, Chain chain, CosObj object, const QString& failure);

    CPDFNodeCos* FindXObject();
    /// The chain up to the content that draws the hit.
    Chain Enclosing() const;
    Destination Reached(CPDFNodeCos* node, const QString& failure, Expansion expansion = Expansion::Never) const;

    CPDFVKView& m_view;
    const CContentHit& m_hit;
    NodePtr<CPDFNodeCos> m_page;
    NodePtr<CPDFNodeCos> m_annot;
};

Destination HitRoute::To(HitTarget target, PaintSides side)
{
    switch (target) {
    case HitTarget::Page:
        return m_page ? Destination{m_page} : Reached(nullptr, m_view.WhyPageHasNoNode(m_hit.m_pageIndex));
    case HitTarget::ContentStream: return ToContentStream();
    // The null text makes this a success even when the page's node stands in, and the last
    // argument keeps g_lastNavObj, so a menu visit between two clicks does not disturb their
    // count.
    case HitTarget::Annot: return {m_annot ? m_annot : m_page, Expansion::Never, nullptr, false};
    case HitTarget::ClickedAnnot: return Reached(m_annot, "Cannot Find Annotation", Expansion::OnSecondVisit);
    case HitTarget::Drawn: return ToDrawn();
    case HitTarget::Font:
        return ToResource(&CPDFVKView::FindAnnotFontNode, &CPDFVKView::FindPageFontNode, Enclosing(), m_hit.m_fontObj,
                          "Cannot Find Font Object");
    case HitTarget::ExtGState:
        return ToResource(&CPDFVKView::FindAnnotExtGStateNode, &CPDFVKView::FindPageExtGStateNode, Enclosing(),
                          m_hit.m_extGStateObj, "Cannot Find Extended Graphics State Object");
    case HitTarget::ColorSpace: return ToColorSpace(side);
    case HitTarget::DefaultColorSpace: return ToColorSpaceResource(GetHitDefaultColorSpaceObj(m_hit, side));
    case HitTarget::Pattern:
        return ToResource(&CPDFVKView::FindAnnotPatternNode, &CPDFVKView::FindPagePatternNode, Enclosing(),
                          GetHitPatternObj(m_hit, side), "Cannot Find Pattern Object");
    case HitTarget::Shading: {
        Destination shading = ToShading(side);
        // A click on an annotation's shading leaves the count of visits alone.
        shading.forgetsLastVisit = !(IsShadingKind(m_hit.m_kind) && m_hit.m_inAnnot);
        return shading;
    }
    }
    return {};
}

Destination HitRoute::ToContentStream()
{
    if (!m_page)
        return Reached(nullptr, m_view.WhyPageHasNoNode(m_hit.m_pageIndex));
    // A page may have no content at all, and then there is nothing to say.
    const bool hasContents = !IsNull(EntryOf(m_page->GetCosObj(), "Contents"));
    // With a null text Reached still falls back to the nearest node, but NavigateToHit shows no
    // message.
    return Reached(m_view.FindPageContentsNode(m_page, true), hasContents ? kNoContentStream : nullptr);
}

Destination HitRoute::ToDrawn()
{
    const bool isPath = IsPathKind(m_hit.m_kind);
    // An empty Enclosing() means that the page's own content draws the path or inline image. No
    // XObject node holds it then, so the page's content node is the place to go.
    if ((isPath || m_hit.m_inlineImage) && Enclosing().empty())
        return Reached(m_view.FindPageContentsNode(m_page, true), kNoContents, Expansion::OnSecondVisit);

    const char* failure = nullptr;
    if (!m_hit.m_inAnnot)
        failure = isPath ? "Cannot Find XObject Containing Path" : "Cannot Find XObject";
    else if (!m_annot)
        failure = isPath ? "Cannot Find Annotation that contains Path. Please Refresh the CosObj Tree" : kNoAnnot;
    else if (isPath)
        failure = "Cannot Find XObject that contains Path. Please Refresh the CosObj Tree";
    else
        failure = "Cannot Find XObject. Please Refresh the CosObj Tree";
    // The text was chosen before the lookup and is used just when no node is found.
    return Reached(FindXObject(), failure, Expansion::OnSecondVisit);
}

Destination HitRoute::ToColorSpace(PaintSides side)
{
    // An image XObject names its colour space in its own dictionary. An inline image has no such
    // node in the tree, so it goes the way of text and paths, through the resources around it.
    if (IsImageKind(m_hit.m_kind) && !m_hit.m_inlineImage)
        return ToImageColorSpace();
    if (!IsShadingKind(m_hit.m_kind))
        return ToColorSpaceResource(GetHitColorSpaceObj(m_hit, side));

    // An empty failure means that ToShading found a node, so it can be asked for its child. If the
    // shading has no ColorSpace child, the shading's node is the destination, without a message. A
    // shading that was not found passes its own failure on.
    const Destination shading = ToShading(side);
    CPDFNodeCos* const entry = shading.failure.isEmpty() ? shading.node->GetChild("ColorSpace") : nullptr;
    return entry != nullptr ? Destination{entry} : shading;
}

Destination HitRoute::ToImageColorSpace()
{
    const NodePtr image = FindXObject();
    if (!image)
        return Reached(nullptr, m_hit.m_inAnnot && !m_annot ? kNoAnnot : "Cannot Image XObject");
    if (CPDFNodeCos* const entry = m_view.FindStreamDictEntryNode(image, "ColorSpace", false))
        return {entry, m_hit.m_inAnnot ? Expansion::Always : Expansion::Never};
    // The image was found but has no colour space entry, so the image is selected and the text
    // still tells of the miss.
    return {image, Expansion::Never, kNoColorSpace};
}

Destination HitRoute::ToShading(PaintSides side)
{
    // This is a copy because the chain may grow. For a shading drawn by itself the chain already
    // ends with the shading. For text and paths it ends with the enclosing form, so a path in form
    // F painted with shading S searches with F, S, and the pattern goes along as the object.
    std::vector<CosObj> chain = m_hit.m_chain;
    const bool throughPattern = !IsShadingKind(m_hit.m_kind);
    if (throughPattern)
        chain.push_back(GetHitShadingObj(m_hit, side));
    return ToResource(&CPDFVKView::FindAnnotShadingNode, &CPDFVKView::FindPageShadingNode, chain,
                      GetHitPatternObj(m_hit, side),
                      throughPattern ? "Cannot Shading Object" : "Cannot Find Shading Object");
}

Destination HitRoute::ToColorSpaceResource(CosObj colorSpace)
{
    return ToResource(&CPDFVKView::FindAnnotColorSpaceNode, &CPDFVKView::FindPageColorSpaceNode, Enclosing(),
                      colorSpace, kNoColorSpace);
}

/// An appearance may rely on the resources of its page.
Destination HitRoute::ToResource(Finder inAnnot, Finder inPage, Chain chain, CosObj object, const QString& failure)
{
    // The annotation's finder is asked first even for a hit outside annotations, where m_annot is
    // null. Its finding nothing leads on to the page's finder, with the same chain and object.
    CPDFNodeCos* const node = (m_view.*inAnnot)(m_annot, chain, object, false);
    return Reached(node != nullptr ? node : (m_view.*inPage)(m_page, chain, object, false), failure);
}

CPDFNodeCos* HitRoute::FindXObject()
{
    return m_hit.m_inAnnot ? m_view.FindAnnotXObjectNode(m_annot, m_hit.m_chain, false)
                           : m_view.FindPageXObjectNode(m_page, m_hit.m_chain, false);
}

Chain HitRoute::Enclosing() const
{
    const Chain chain = m_hit.m_chain;
    return IsTextKind(m_hit.m_kind) || IsPathKind(m_hit.m_kind) ? chain : chain.first(chain.size() - 1);
}

Destination HitRoute::Reached(CPDFNodeCos* node, const QString& failure, Expansion expansion) const
{
    if (node != nullptr)
        return {node, expansion};
    return {m_annot ? m_annot : m_page, Expansion::Never, failure};
}

/// A shading drawn by itself paints with no pattern, even in a colour space of that family.
bool HasNoTarget(const CContentHit& hit, HitTarget target, PaintSides side)
{
    return target == HitTarget::Pattern && IsNull(GetHitPatternObj(hit, side));
}

/// Null when the document can have none.
CPDFVKView* ShowTreeWindow(DocRef doc)
{
    const CDocWndEntry* entry = theApp.FindDocEntry(doc);
    // A hidden window is toggled just like a missing one. The entry is looked up afresh
    // afterwards, as there may have been none before.
    if (entry == nullptr || !entry->m_pView->isVisible())
        entry = theApp.ToggleTreeWindow(doc) ? theApp.FindDocEntry(doc) : nullptr;
    return entry != nullptr ? entry->m_pView.get() : nullptr;
}

void Arrive(CPDFVKView& view, const Destination& destination)
{
    const NodePtr<CPDFNodeCos>& node = destination.node;
    if (!node)
        return;
    bool expand = destination.expansion == Expansion::Always;
    // Reaching node A stores its object; reaching A again expands it and empties the store.
    // Reaching B in between stores B instead, so A then starts over. A destination with a failure
    // text leaves the store untouched, while other successes empty it unless they ask not to.
    if (destination.expansion == Expansion::OnSecondVisit) {
        expand = node->Shows(g_lastNavObj);
        g_lastNavObj = expand ? CosObj{} : node->GetCosObj();
    } else if (destination.failure.isEmpty() && destination.forgetsLastVisit) {
        ForgetLastNavigation();
    }
    if (expand)
        node->Expand();
    view.SelectQuietly(node);
}

} // namespace

HitTarget DefaultTargetOf(HitKind kind)
{
    if (kind == HIT_NONE)
        return HitTarget::Page;
    if (kind == HIT_ANNOT)
        return HitTarget::ClickedAnnot;
    if (IsTextKind(kind))
        return HitTarget::Font;
    return IsShadingKind(kind) ? HitTarget::Shading : HitTarget::Drawn;
}

void NavigateToHit(const CContentHit& hit, HitTarget target, PaintSides side)
{
    // Declared outside the lambda so that the text outlives it. The message box then opens after
    // SteadyDocumentScope has ended and no longer inside Attempt.
    Destination destination;
    const std::optional<HostError> error = Attempt([&] {
        CPDFVKView* const view = ShowTreeWindow(AcroView::DocOf(AcroView::DocViewOf(hit.m_pageView)));
        // Not even the way there is opened.
        if (view != nullptr && !HasNoTarget(hit, target, side)) {
            const SteadyDocumentScope checks; // Over the finders, and the expansions that show the node.
            destination = HitRoute(*view, hit).To(target, side);
            Arrive(*view, destination);
        }
    });
    // Arrive stores the object before it expands and selects, so an error there could leave a
    // visit on record that never finished.
    if (error)
        ForgetLastNavigation();
    else if (!destination.failure.isEmpty())
        AfxMessageBox(destination.failure);
}

void ForgetLastNavigation()
{
    g_lastNavObj = {};
}
