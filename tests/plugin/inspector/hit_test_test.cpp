/*
 * Points at places on generated pages and checks what is reported as hit there: its kind, nesting
 * level, object chain, box and painted sides. HitAt gives the topmost hit, which also stays
 * readable in g_contentHit; the down arrow steps on to what lies beneath, and Pile gathers that
 * whole sequence. Points and boxes are in page coordinates, so the same numbers hold at any
 * rotation and zoom. The last tests feed in broken, huge and self-referring objects and expect the
 * ordinary content among them to be found all the same.
 */
#include "plugin/inspector/hit_test.h"
#include "spanner_fixture.h"

using testing::ElementsAre;

namespace {

class HitTest : public SpannerTest {
protected:
    /// What the down arrow steps through at a point.
    template <typename Fact>
    std::vector<Fact> Pile(QPointF point, Fact CContentHit::*fact)
    {
        std::vector<Fact> facts;
        while (HitAt(point).m_kind != HIT_NONE) {
            facts.push_back(g_contentHit.*fact);
            bench.PressKey(Qt::Key_Down);
        }
        // The loop ends on the empty step below the last hit. One more press leaves it, so that
        // later hits at this point do not start there; with no hit at all no key was pressed and
        // none is needed.
        if (!facts.empty())
            bench.PressKey(Qt::Key_Down);
        return facts;
    }
};

// Turns a chain into object numbers, which can be compared with the numbers that the builder
// returned.
std::vector<int> NumbersOf(const std::vector<CosObj>& chain)
{
    std::vector<int> numbers;
    std::ranges::transform(chain, std::back_inserter(numbers), Cos::ObjectNumber);
    return numbers;
}

TEST_F(HitTest, FindsEveryKindAtAnyRotationAndZoom)
{
    // The level counts the nesting: 1 for page content or an annotation, 2 for its appearance, 3
    // for what the appearance paints. The chain holds only objects, so a path or text in an
    // appearance has level 3 but a chain of 2, the annotation and the form, while an image adds
    // itself and makes it 3.
    const struct {
        QPointF point;
        HitKind kind{};
        int level = 0;
        std::size_t chainLength = 0;
        std::optional<FixedRect> box;
    } cases[] = {
        {kPath, HIT_PAGE_PATH, 1, 0, Box(20, 20, 80, 80)},
        {kImage, HIT_PAGE_IMAGE, 1, 1, Box(120, 20, 180, 80)},
        {kText, HIT_PAGE_TEXT, 1, 0, {}},
        {kShading, HIT_PAGE_SHADING, 1, 1, Box(320, 20, 380, 80)},
        {kForm, HIT_PAGE_FORM, 1, 1, Box(420, 20, 480, 80)},
        {kPath + kIntoAppearance, HIT_ANNOT_PATH, 3, 2, Box(40, 220, 100, 280)},
        {kImage + kIntoAppearance, HIT_ANNOT_IMAGE, 3, 3, Box(140, 220, 200, 280)},
        {kText + kIntoAppearance, HIT_ANNOT_TEXT, 3, 2, {}},
        {kShading + kIntoAppearance, HIT_ANNOT_SHADING, 3, 3, Box(340, 220, 400, 280)},
        {kForm + kIntoAppearance, HIT_ANNOT_FORM, 3, 3, Box(440, 220, 500, 280)},
        {kAppearance, HIT_ANNOT_FORM, 2, 2, Box(20, 200, 580, 300)},
        {kLink, HIT_ANNOT, 1, 1, Box(20, 400, 80, 460)},
        {kBlank, HIT_NONE, 0, 0, {}},
    };
    const double zooms[] = {1.0, 0.5, 3.0, 1.37};
    for (int turns = 0; turns < 4; ++turns)
        AddSampler("/Rotate " + QByteArray::number(turns * 90));
    Start();

    // Page and zoom go together: page 0 is unturned at 1.0 and page 3 is turned by 270 degrees at
    // 1.37.
    for (int page = 0; page < 4; ++page) {
        AcroView::GoToPage(bench.PageView(), page);
        bench.SetZoom(zooms[page]);
        for (const auto& expected : cases) {
            SCOPED_TRACE(testing::Message() << "page " << page << ", kind " << expected.kind);
            const CContentHit& hit = HitAt(expected.point);
            EXPECT_EQ(hit.m_kind, expected.kind);
            EXPECT_EQ(hit.m_level, expected.level);
            EXPECT_EQ(hit.m_chain.size(), expected.chainLength);
            // Without an expected box the hit's own box is compared with itself, which leaves it
            // unchecked, as for text.
            EXPECT_EQ(hit.m_bbox, expected.box.value_or(hit.m_bbox));
        }
    }
}

TEST_F(HitTest, MapsNestedFormsOntoThePageAndLeavesTheirEdgesReachable)
{
    const int image = AddImage();
    // The matrix turns the form by 90 degrees and doubles it. The marked-content and compatibility
    // operators around the image must not hinder the search.
    const int inner =
        AddForm("/P BMC BX 10 0 0 10 0 0 cm /Im Do EX EMC",
                "/BBox [0 0 10 10] /Matrix [0 2 -2 0 20 0] /Resources << /XObject << /Im " + Ref(image) + " >> >>");
    const int outer =
        AddForm("1 0 0 1 10 10 cm /In Do",
                "/BBox [0 0 50 50] /Matrix [3 0 0 3 0 0] /Resources << /XObject << /In " + Ref(inner) + " >> >>");
    pdf.AddPage("1 0 0 1 100 200 cm /Out Do", "/Resources << /XObject << /Out " + Ref(outer) + " >> >>");
    Start();

    const CContentHit& hit = HitAt({160, 260});
    EXPECT_THAT(NumbersOf(hit.m_chain), ElementsAre(outer, inner, image));
    // The image is 10 by 10 in the inner form, whose matrix makes it 0 to 20 both ways. Moved by
    // 10 it spans 10 to 30, tripled by the outer matrix 30 to 90, and moved by (100, 200) it spans
    // 130 to 190 by 230 to 290.
    EXPECT_EQ(hit.m_bbox, Box(130, 230, 190, 290));
    EXPECT_EQ(hit.m_matrix,
              (FixedMatrix{0, FixedFromInt(60), FixedFromInt(-60), 0, FixedFromInt(190), FixedFromInt(230)}));
    EXPECT_THAT(Pile({160, 260}, &CContentHit::m_level), ElementsAre(3, 2, 1));
    // The image fills the inner form completely and would always cover it. One point inside the
    // edge at 130 the image therefore gives way and the form is hit.
    EXPECT_THAT(NumbersOf(HitAt({131, 260}).m_chain), ElementsAre(outer, inner));
}

TEST_F(HitTest, FindsARuleThinnerThanTheMargin)
{
    // Both rules are 2 thick and are hit in the middle, 1 from either edge. If the margin that
    // frees the edges were taken off here too, nothing would be left to hit.
    pdf.AddPage("100 99 200 2 re f 399 50 2 200 re f");
    Start();
    EXPECT_EQ(HitAt({200, 100}).m_bbox, Box(100, 99, 300, 101));
    EXPECT_EQ(HitAt({400, 100}).m_bbox, Box(399, 50, 401, 250));
}

TEST_F(HitTest, TakesAnnotationsFromTheTopAndContentInPaintingOrder)
{
    const int on = AddForm("0 0 100 100 re f");
    const int off = AddForm("");
    const int lower = pdf.Add("<< /Subtype /Link /Rect [100 100 200 200] >>");
    const int upper = pdf.Add("<< /Subtype /Widget /Rect [100 100 200 200] /AP << /N << /A " + Ref(on) + " /B "
                              + Ref(off) + " >> >> >>");
    const int first = AddImage();
    const int second = AddImage();
    pdf.AddPage("100 0 0 100 100 100 cm /A Do /B Do", "/Resources << /XObject << /A " + Ref(first) + " /B "
                                                          + Ref(second) + " >> >> /Annots [" + Ref(lower) + ' '
                                                          + Ref(upper) + ']');
    Start();

    std::vector<std::vector<int>> chains;
    std::ranges::transform(Pile({150, 150}, &CContentHit::m_chain), std::back_inserter(chains), NumbersOf);
    // The upper annotation is last in /Annots and comes first. State /A gives its path and then
    // the form, with equal chains because a path adds no object; the empty /B gives just its form.
    // Page content runs the other way: the image painted first comes before the one painted over
    // it.
    EXPECT_EQ(chains, (std::vector<std::vector<int>>{
                          {upper, on}, {upper, on}, {upper, off}, {upper}, {lower}, {first}, {second}}));
}

TEST_F(HitTest, FiltersLeaveOutTheirKindButFormsAreStillSearched)
{
    AddSampler();
    Start();
    const std::pair<bool*, QPointF> filters[] = {{&g_findPaths, kPath},  {&g_findImages, kImage},
                                                 {&g_findText, kText},   {&g_findShadings, kShading},
                                                 {&g_findAnnots, kLink}, {&g_findForms, kForm}};
    for (const auto& [filter, point] : filters) {
        *filter = false;
        // All six points are tried with one filter off, and only that filter's own point may come
        // up empty.
        for (const auto& [other, otherPoint] : filters)
            EXPECT_EQ(HitAt(otherPoint).m_kind == HIT_NONE, other == filter) << point.x() << ' ' << otherPoint.x();
        *filter = true;
    }

    // With forms and annotations off, the path inside the appearance's form must be the only entry
    // left in the pile.
    g_findForms = g_findAnnots = false;
    EXPECT_THAT(Pile(kPathInForm + kIntoAppearance, &CContentHit::m_kind), ElementsAre(HIT_ANNOT_PATH));
}

TEST_F(HitTest, FindsANoRotateAnnotationWhereItIsPainted)
{
    // The red square marks the lower left corner of the appearance, so its place tells which way
    // the annotation was turned.
    const int appearance = AddForm("1 0 0 rg 0 0 20 20 re f", "/BBox [0 0 100 40]");
    const QByteArray subtypes[] = {"/Watermark", "/Stamp"};
    const char* const rotations[] = {"90", "180", "270"};
    for (const QByteArray& subtype : subtypes) {
        for (const char* rotation : rotations) {
            const int annot = pdf.Add("<< /Type /Annot /Subtype " + subtype
                                      + " /F 16 /Rect [300 300 400 340] /AP << /N " + Ref(appearance) + " >> >>");
            pdf.AddPage("", "/Annots [" + Ref(annot) + "] /Rotate " + rotation);
        }
    }
    Start();

    // Flag 16 is NoRotate: the annotation stays upright and turns about the upper left corner of
    // its rectangle, (300, 340). The square's centre at (310, 310) is (10, -30) from there. On a
    // page turned by 90 that offset becomes (30, 10), which gives (330, 350); by 180 it is (-10,
    // 30), by 270 (-30, -10).
    const QPointF squares[] = {{330, 350}, {290, 370}, {270, 330}};
    // Pages were added subtype by subtype with three rotations each, so page 4 is the /Stamp
    // turned by 180.
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(testing::Message() << subtypes[page / 3].data() << " turned " << rotations[page % 3]);
        AcroView::GoToPage(bench.PageView(), page);
        EXPECT_EQ(HitAt(squares[page % 3]).m_kind, HIT_ANNOT_PATH);
        // The screen must show red at the same point, which ties the hit to what is really
        // painted.
        EXPECT_EQ(ColorAt(squares[page % 3]), QColor(Qt::red));
    }
}

TEST_F(HitTest, RecordsThePaintedSidesAndCutsALongRun)
{
    pdf.AddPage("1 0 0 rg 0 0 0 1 K 20 20 50 50 re B* 120 20 50 50 re S BT /F 40 Tf 20 200 Td 3 Tr (M) Tj "
                "0 100 Td 5 Tr ("
                    + QByteArray(600, 'M') + ") Tj ET",
                "/Resources << /Font << /F " + Ref(AddFont()) + " >> >>");
    Start();
    const auto sidesAt = [this](QPointF point) {
        return HitAt(point).m_fillCSName + '|' + g_contentHit.m_strokeCSName;
    };
    // B* paints both sides, S and 5 Tr only the stroke, and 3 Tr neither. A side that is not
    // painted has an empty name even though a colour is set for it.
    EXPECT_EQ(sidesAt({40, 40}), "DeviceRGB|DeviceCMYK");
    EXPECT_EQ(sidesAt({140, 40}), "|DeviceCMYK");
    EXPECT_EQ(sidesAt({30, 210}), "|");
    EXPECT_EQ(sidesAt({30, 310}), "|DeviceCMYK");
    // Still the hit of the line before. The text is cut to 510 characters while the length keeps
    // the full 600, so the length must not be used to index the text.
    EXPECT_EQ(g_contentHit.m_text, std::string(510, 'M'));
    EXPECT_EQ(g_contentHit.m_textLen, 600);
}

TEST_F(HitTest, BrokenObjectsHideNothingElse)
{
    const int states = pdf.Reserve();
    // The number is reserved first so that the dictionary can name itself as its own /N.
    pdf.Set(states, "<< /N " + Ref(states) + " /D 7 >>");
    const int flat = AddForm("0 0 9 9 re f", "/BBox [0 0 0 0] /Matrix [0 0 0 0 0 0]");
    const int huge = AddForm("-9e9 0 m 99999999 99999999 l S",
                             "/BBox [-99999 -99999 99999 99999] /Matrix [99999 0 0 99999 99999 0]");
    // Between the usable annotations stand a number, a null, a reference to an object that does
    // not exist and a rectangle that is a string.
    const QByteArray annots = "<< /Rect [90 90 210 210] /AP " + Ref(states) + " >> 5 null 99 0 R << /Rect (x) >> "
                              + Ref(AddAnnot("-99999 -99999 99999 99999", flat, "/F 16")) + ' '
                              + Ref(AddAnnot("90 90 210 210", huge));
    pdf.AddPage("Q Q /Gone Do /Flat Do /Huge Do /Gone sh BT /Gone 9 Tf (x) Tj ET "
                    + QByteArray("/P BMC ").repeated(20'000) + "100 100 100 100 re f",
                "/Rotate 90 /Annots [" + annots + "] /Resources << /XObject << /Flat " + Ref(flat) + " /Huge "
                    + Ref(huge) + " >> >>");
    Start();

    const std::vector<FixedRect> boxes = Pile({150, 150}, &CContentHit::m_bbox);
    // Only the two sound boxes are asked for; what the broken objects add to the pile is left
    // open.
    EXPECT_THAT(boxes, testing::Contains(Box(90, 90, 210, 210)));
    EXPECT_THAT(boxes, testing::Contains(Box(100, 100, 200, 200)));
}

TEST_F(HitTest, FormsThatDrawThemselvesOrMultiplyAreBounded)
{
    const int selfish = pdf.Reserve();
    pdf.SetStream(selfish, "/Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /X " + Ref(selfish) + " >> >>",
                  "/X Do /X Do");
    // Builds from the inside out: it starts with an empty form, and each round wraps the last one
    // in a new form that draws it.
    const auto nest = [this](int depth, const QByteArray& content) {
        int form = AddForm("");
        while (depth-- > 0)
            form = AddForm(content, "/BBox [0 0 100 100] /Resources << /XObject << /X " + Ref(form) + " >> >>");
        return form;
    };
    // As down appearances they are searched, but not painted.
    const QByteArray states =
        "/A " + Ref(nest(40, "/X Do /X Do /X Do")) + " /B " + Ref(nest(3000, "/X Do")) + " /C " + Ref(selfish);
    pdf.AddPage("/X Do", "/Annots [<< /Subtype /Stamp /Rect [0 0 100 100] /AP << /D << " + states
                             + " >> >> >>] /Resources << /XObject << /X " + Ref(AddForm("10 10 80 80 re f"))
                             + " >> >>");
    Start();

    // Forms and annotations are off, so the bounded search must get past the nests, which hold no
    // path, and reach the square on the page.
    g_findForms = g_findAnnots = false;
    EXPECT_EQ(HitAt({50, 50}).m_kind, HIT_PAGE_PATH);
}

} // namespace
