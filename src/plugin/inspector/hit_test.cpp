/*
 * Finds the object under a point by walking the page's annotations from last to first, and then,
 * if none of them gives a hit, the page's content. Forms and appearances are searched inside
 * before they are considered themselves. Choose counts the candidates that hold the point until
 * the overlap level is reached; from there a true result travels up through the Search functions
 * and ends the walk. m_chain follows the nesting and is copied into the hit, while m_forms and the
 * two budgets last for one hit test and bound the work on forms drawn repeatedly.
 */
#include "plugin/inspector/hit_test.h"

#include "plugin/inspector/hit_facts.h"
#include "plugin/inspector/hit_geometry.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/host_tables.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_utils.h"

#include <unordered_map>

namespace {

// Levels count nesting. A form in the page's content is itself at level 1 and its contents are at
// 2; an appearance is at 2 and its contents are at 3.
constexpr int kPageLevel = 1;
constexpr int kAppearanceLevel = 2;
// Bounds the recursion through nested forms. On a page, 64 forms inside each other are searched,
// and the next one can just be hit as a whole. In an annotation, the annotation's own object takes
// one of the places.
constexpr std::size_t kMaxChainLength = 64;

// Forms that draw each other many times over would take without end. Searching a form again is therefore
// paid for, in elements; the first time is free, so that they hide nothing else on the page.
constexpr std::int64_t kRepeatBudget = 250'000;
// Makes empty forms cost something too. A form of 90 elements costs 100 for each repeat, so one
// budget pays for 2,500 repeats; an empty one can be repeated 25,000 times.
constexpr std::int64_t kCostOfEnteringForm = 10;

/// Where something lies on the page.
struct Area {
    FixedRect box;
    Insets insets;
};

/// What encloses a content.
struct Enclosure {
    FixedMatrix matrix; ///< From the content's space to page space.
    Area area;
    int level = kPageLevel;
    bool inAnnot = false;
    std::int64_t* budget = nullptr; ///< Pays for the content's elements; null when they are free.
};

/// What one hit test knows of a form, however often that is drawn.
struct KnownForm {
    CosObj stream;
    FixedMatrix matrix;
    FixedRect bbox;
    bool searched = false;
};

/// One hit test. Each Search function answers true when it has made the hit.
class HitSearch {
public:
    explicit HitSearch(const HitQuery& query) : m_query(query) {}

    HitResult Run(PageRef page)
    {
        if (!SearchAnnots(page)) {
            const OwnedPageContent content(PagePDEContent::Acquire(page, g_extensionID));
            HitTestContent(content.get(), {});
        }
        return std::move(m_result);
    }

private:
    bool SearchAnnots(PageRef page);
    bool SearchAnnot(Annot annot, int pageRotation);
    bool HitTestAppearanceEntry(CosObj entry, const FixedRect& annotBox, int turn);
    bool SearchAppearance(CosObj stream, const FixedRect& annotBox, int turn);
    bool HitTestContent(ContentRef content, const Enclosure& enclosure);
    bool SearchElement(ElementRef element, ElementType type, const Enclosure& enclosure);
    bool SearchText(ElementRef text, const Enclosure& enclosure);
    bool SearchForm(ElementRef element, const Enclosure& enclosure);
    bool SearchInsideForm(ElementRef element, KnownForm& form, Enclosure inside);
    KnownForm& Know(CosObj stream);

    /// Runs a search with the object at the end of the chain.
    bool Within(CosObj object, std::invocable auto search)
    {
        m_chain.push_back(object);
        // A host error in the search becomes false here, so the pop below still runs and the chain
        // stays true for the next object.
        const bool found = AttemptOr(false, search);
        m_chain.pop_back();
        return found;
    }

    Area AreaIn(const Enclosure& enclosure, const FixedRect& box) const;
    /// The area of a box of the content, when that is the candidate to choose.
    std::optional<Area> ChooseBox(const Enclosure& enclosure, const FixedRect& box);
    /// Counts a candidate that holds the point; true when it is the one at the overlap level.
    bool Choose(const Area& area);
    CContentHit NewHit(HitKind kind, const Area& area, const Enclosure& enclosure, const FixedMatrix& own = {}) const;
    bool Accept(CContentHit hit);

    HitQuery m_query;
    HitResult m_result;
    std::vector<CosObj> m_chain;
    // References into this map are held while nested forms add entries, which unordered_map
    // allows, since rehashing does not move its elements.
    std::unordered_map<std::int32_t, KnownForm> m_forms; ///< By object number.
    // Apart, so that a page with very many forms does not use it up before the one under the point.
    std::int64_t m_budgetUnderPoint = kRepeatBudget;
    std::int64_t m_budgetElsewhere = kRepeatBudget;
};

bool HitSearch::SearchAnnots(PageRef page)
{
    const int rotation = PDModel::PageRotation(page);
    for (int index = PDModel::AnnotCount(page) - 1; index >= 0; --index) {
        if (AttemptOr(false, [&] { return SearchAnnot(PDModel::AnnotAt(page, index), rotation); }))
            return true;
    }
    return false;
}

bool HitSearch::SearchAnnot(Annot annot, int pageRotation)
{
    if (!PDModel::AnnotIsValid(annot))
        return false;
    // An annotation flagged against rotating has its box and its appearances turned by the page's
    // rotation; others get no turn.
    const int turn = PDModel::FlagsOfAnnot(annot) & ANNOT_NO_ROTATE ? pageRotation : 0;
    const Area area{RotateNoRotateRect(PDModel::AnnotRect(annot), turn), {}};
    if (!Contains(area.box, m_query.point))
        return false;

    const CosObj object = PDModel::CosObjOfAnnot(annot);
    return Within(object, [&] {
        const CosObj appearances = EntryOf(object, "AP");
        // True keeps ForEachEntry going, so its false result means that a hit was made. The
        // entries are tried in turn until then, whichever appearance is showing.
        const auto misses = [&](CosObj, CosObj entry) { return !HitTestAppearanceEntry(entry, area.box, turn); };
        if (IsA(appearances, CosType::Dict) && !ForEachEntry(appearances, misses))
            return true;
        // The filter is asked before Choose, so that a kind switched off does not use up an
        // overlap level. The elements and forms below keep to the same order.
        return g_findAnnots && Choose(area) && Accept(NewHit(HIT_ANNOT, area, {}));
    });
}

/// The entry is one appearance, or a dictionary with one for each state.
bool HitSearch::HitTestAppearanceEntry(CosObj entry, const FixedRect& annotBox, int turn)
{
    const auto search = [&](CosObj stream) {
        // Each stream has its own attempt, so a broken state does not keep the remaining states
        // from being searched.
        return AttemptOr(false,
                         [&] { return IsA(stream, CosType::Stream) && SearchAppearance(stream, annotBox, turn); });
    };
    if (IsA(entry, CosType::Dict))
        return !ForEachEntry(entry, [&](CosObj, CosObj state) { return !search(state); });
    return search(entry);
}

bool HitSearch::SearchAppearance(CosObj stream, const FixedRect& annotBox, int turn)
{
    KnownForm& form = Know(stream);
    // The appearance is placed as PDF prescribes: the form's box goes through its matrix, and the
    // bounds of the result are fitted to the annotation's box. With no turn and an identity
    // matrix, a box 0 0 100 50 fitted to 10 20 210 120 is doubled and moved, so its point 50, 25
    // lands at 110, 70.
    const FixedMatrix upright = AcroSupport::ConcatMatrices(GetPageRotationMatrix(turn), form.matrix);
    const FixedRect bounds = AcroSupport::TransformRect(upright, form.bbox);
    const FixedMatrix matrix = AcroSupport::ConcatMatrices(FitRect(bounds, annotBox), upright);
    // The box is given as its own parent, so all four edges count as shared. The margin along them
    // is thereby left to the annotation.
    const Area area{annotBox, ComputeHitInsets(annotBox, annotBox, {}, m_query.margin)};

    const OwnedElement element(PDFEditWrite::CreateForm(stream, GetFormResources(stream), matrix));
    if (SearchInsideForm(element.get(), form, {matrix, area, kAppearanceLevel + 1, true}))
        return true;
    if (!g_findForms || !Choose(area))
        return false;
    CContentHit hit = NewHit(HIT_ANNOT_FORM, area, {matrix, area, kAppearanceLevel, true});
    // SearchInsideForm has taken the stream off m_chain again by now, so the hit's copy needs it
    // added.
    hit.m_chain.push_back(stream);
    return Accept(std::move(hit));
}

bool HitSearch::HitTestContent(ContentRef content, const Enclosure& enclosure)
{
    // Marked content that is never ended can nest very deep, so this does not recurse.
    struct Position {
        ContentRef content;
        int count;
        int next = 0;
    };
    std::vector<Position> open;
    const auto enter = [&](ContentRef inner) {
        open.push_back({inner, PDFEditRead::ElementCount(inner)});
        // The balance may drop below zero here, and the content is still walked to its end; the
        // next repeated form is what gets refused.
        if (enclosure.budget)
            *enclosure.budget -= open.back().count;
    };

    bool found = false;
    const auto walk = [&] {
        while (!found && !open.empty()) {
            Position& position = open.back();
            if (position.next == position.count) {
                open.pop_back();
                continue;
            }
            // The index moves on before the element is read, so a broken element is behind the
            // walk when it resumes and cannot stop it forever. The position reference must not be
            // used after enter, which may move the stack's storage.
            const ElementRef element = PDFEditRead::ElementAt(position.content, position.next++);
            const ElementType type = PDFEditRead::TypeOf(element);
            if (type == ElementType::Container)
                enter(PDFEditRead::ContainerContent(element));
            else if (type == ElementType::Group)
                enter(PDFEditRead::GroupContent(element));
            else
                found = SearchElement(element, type, enclosure);
        }
    };

    enter(content);
    while (Attempt(walk)) {
        // An element was broken; the walk goes on with the next.
    }
    return found;
}

bool HitSearch::SearchElement(ElementRef element, ElementType type, const Enclosure& enclosure)
{
    const auto search = [&](HitKind annotKind, HitKind pageKind, void (*readFacts)(CContentHit&, ElementRef)) {
        const std::optional<Area> area = ChooseBox(enclosure, PDFEditRead::BoxOf(element));
        if (!area)
            return false;
        CContentHit hit =
            NewHit(enclosure.inAnnot ? annotKind : pageKind, *area, enclosure, PDFEditRead::MatrixOf(element));
        // Choose does not count the element it picks. If reading the facts fails, the next
        // candidate is therefore picked at the same overlap level.
        readFacts(hit, element);
        return Accept(std::move(hit));
    };
    switch (type) {
    case ElementType::Text: return g_findText && SearchText(element, enclosure);
    case ElementType::Path: return g_findPaths && search(HIT_ANNOT_PATH, HIT_PAGE_PATH, &ReadPathFacts);
    case ElementType::Image: return g_findImages && search(HIT_ANNOT_IMAGE, HIT_PAGE_IMAGE, &ReadImageFacts);
    case ElementType::Shading: return g_findShadings && search(HIT_ANNOT_SHADING, HIT_PAGE_SHADING, &ReadShadingFacts);
    case ElementType::Form: return SearchForm(element, enclosure);
    default: return false;
    }
}

bool HitSearch::SearchText(ElementRef text, const Enclosure& enclosure)
{
    // Each run is a candidate of its own, so overlapping runs of one text element take separate
    // overlap levels.
    for (int run = 0, count = PDFEditRead::RunCount(text); run < count; ++run) {
        if (const std::optional<Area> area = ChooseBox(enclosure, PDFEditRead::RunBox(text, run))) {
            const HitKind kind = enclosure.inAnnot ? HIT_ANNOT_TEXT : HIT_PAGE_TEXT;
            CContentHit hit = NewHit(kind, *area, enclosure, PDFEditRead::TextMatrix(text));
            ReadRunFacts(hit, text, run);
            return Accept(std::move(hit));
        }
    }
    return false;
}

bool HitSearch::SearchForm(ElementRef element, const Enclosure& enclosure)
{
    KnownForm& form = Know(PDFEditRead::CosObjOfForm(element));
    // The right-hand matrix applies first: a point of the form goes through the form's matrix,
    // then the element's, and then the enclosure's.
    const FixedMatrix own = AcroSupport::ConcatMatrices(PDFEditRead::MatrixOf(element), form.matrix);
    const FixedMatrix matrix = AcroSupport::ConcatMatrices(enclosure.matrix, own);
    const Area area = AreaIn(enclosure, AcroSupport::TransformRect(matrix, form.bbox));

    if (SearchInsideForm(element, form, {matrix, area, enclosure.level + 1, enclosure.inAnnot}))
        return true;
    if (!g_findForms || !Choose(area))
        return false;
    CContentHit hit = NewHit(enclosure.inAnnot ? HIT_ANNOT_FORM : HIT_PAGE_FORM, area, enclosure, own);
    ReadFormFacts(hit, element);
    return Accept(std::move(hit));
}

bool HitSearch::SearchInsideForm(ElementRef element, KnownForm& form, Enclosure inside)
{
    if (m_chain.size() >= kMaxChainLength)
        return false;
    // The flag is set at the first search and stays set. The budget is not inherited: a form met
    // for the first time inside a repeated one is again free.
    if (std::exchange(form.searched, true)) {
        inside.budget = Contains(inside.area.box, m_query.point) ? &m_budgetUnderPoint : &m_budgetElsewhere;
        *inside.budget -= kCostOfEnteringForm;
        // A form already in the chain is drawing itself and is not entered again. This needs
        // testing for repeats alone, since whatever is in the chain has been searched before. A
        // refused form can still be hit as a whole.
        const auto isThisForm = [&form](CosObj outer) { return Cos::Equal(outer, form.stream); };
        if (*inside.budget < 0 || std::ranges::any_of(m_chain, isThisForm))
            return false;
    }
    return Within(form.stream, [&] {
        const OwnedFormContent content(PDFEditWrite::AcquireFormContent(element));
        return HitTestContent(content.get(), inside);
    });
}

KnownForm& HitSearch::Know(CosObj stream)
{
    const auto [known, isNew] = m_forms.try_emplace(Cos::ObjectNumber(stream));
    if (isNew)
        known->second = {stream, GetFormMatrix(stream), GetFormBBox(stream).value_or(FixedRect{})};
    return known->second;
}

Area HitSearch::AreaIn(const Enclosure& enclosure, const FixedRect& box) const
{
    return {box, ComputeHitInsets(enclosure.area.box, box, enclosure.area.insets, m_query.margin)};
}

std::optional<Area> HitSearch::ChooseBox(const Enclosure& enclosure, const FixedRect& box)
{
    // Nearly every element of a large page ends here.
    const FixedRect onPage = enclosure.level == kPageLevel ? box : AcroSupport::TransformRect(enclosure.matrix, box);
    if (!Contains(onPage, m_query.point))
        return std::nullopt;
    const Area area = AreaIn(enclosure, onPage);
    return Choose(area) ? std::optional(area) : std::nullopt;
}

bool HitSearch::Choose(const Area& area)
{
    // The insets leave the margin to the parent. With a margin of 2 and a left edge at 100 shared
    // with the form around it, an image is missed at 101, where the form can still be hit.
    if (!Contains(ApplyInsets(area.box, area.insets), m_query.point))
        return false;
    // With overlap level 2, two candidates are passed over and the third is taken. If there are
    // just three and the level is 5, the search ends with passedOver at 3 and no hit.
    if (m_result.passedOver == m_query.overlapLevel)
        return true;
    ++m_result.passedOver;
    return false;
}

CContentHit HitSearch::NewHit(HitKind kind, const Area& area, const Enclosure& enclosure, const FixedMatrix& own) const
{
    CContentHit hit;
    hit.m_kind = kind;
    hit.m_chain = m_chain;
    hit.m_bbox = area.box;
    hit.m_insets = area.insets;
    hit.m_matrix = AcroSupport::ConcatMatrices(enclosure.matrix, own);
    hit.m_level = enclosure.level;
    hit.m_inAnnot = enclosure.inAnnot;
    return hit;
}

bool HitSearch::Accept(CContentHit hit)
{
    m_result.hit = std::move(hit);
    return true;
}

} // namespace

HitResult HitTestPage(PageRef page, const HitQuery& query)
{
    return HitSearch(query).Run(page);
}
