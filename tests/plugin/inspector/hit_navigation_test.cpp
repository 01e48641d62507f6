/*
 * Clicks on page content, or picks an entry under Nav To Resource, and checks which node the tree
 * window then selects. A selection is read back as a path of keys, so each case is a point and the
 * path it must lead to. Tests build the PDF first, then call Start, then click; the tree can be
 * asked for only after a click or a command has brought up its window. Some tests depend on the
 * visit before: a second click on the same hit expands the node that the first one merely
 * selected.
 */
#include "plugin/inspector/spanner_tool.h"
#include "plugin/shell/application.h"
#include "plugin/treewnd/tree_window.h"
#include "plugin/util/cos_access.h"
#include "spanner_fixture.h"

#include <QAbstractButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class HitNavigation : public SpannerTest {
protected:
    // Looks the window up anew on each call, by the active document, so a test may close one
    // document and start another without holding a stale view. It throws when the document has no
    // entry, which ends the test instead of dereferencing null.
    CPDFVKView& Tree()
    {
        const CDocWndEntry* entry = theApp.FindDocEntry(AcroView::DocOf(AcroView::ActiveDoc()));
        if (entry == nullptr)
            throw std::runtime_error("No tree window");
        return *entry->m_pView;
    }

    /// The keys from the first page's node down to the selected one.
    QString Selected()
    {
        // Walks from the selected node up to the root and puts each key in front. Keys named
        // Attributes and Resources are dropped wherever they occur, so Pages, Kids, [0],
        // Resources, XObject, Im reads page/XObject/Im. Nodes of other pages keep their full path,
        // as in Pages/Kids/[1]/Annots/[0]. Without a selection the result is empty.
        QStringList keys;
        for (const CPDFNodeCos* node = Tree().GetSelected(); node != nullptr && !node->IsRoot();
             node = node->GetParent())
            keys.prepend(node->GetName());
        keys.removeAll("Attributes");
        keys.removeAll("Resources");
        return keys.join('/').replace("Pages/Kids/[0]", "page");
    }

    QString Clicked(QPointF point)
    {
        Click(point);
        return Selected();
    }

    // The path is given below Nav To Resource, which is put in front here.
    QString Chosen(QPointF point, const QStringList& path)
    {
        dialogs.ExpectMenu(QStringList("Nav To Resource") + path);
        bench.RightClick(point);
        return Selected();
    }
};

TEST_F(HitNavigation, ClickSelectsTheNodeOfEachKind)
{
    AddSampler();
    const DocRef doc = Start();
    // A path is no object of its own and leads to the stream that paints it: the page's contents,
    // the form around it, or the appearance. Images, forms, fonts and shadings lead to their entry
    // in the resources of that same stream.
    const std::pair<QPointF, const char*> cases[] = {
        {kBlank, "page"},
        {kPath, "page/Contents"},
        {kImage, "page/XObject/Im"},
        {kText, "page/Font/F"},
        {kShading, "page/Shading/Sh"},
        {kForm, "page/XObject/Fm"},
        {kLink, "page/Annots/[1]"},
        {kPathInForm, "page/XObject/Fm"},
        {kAppearance, "page/Annots/[0]/AP/N"},
        {kImage + kIntoAppearance, "page/Annots/[0]/AP/N/XObject/Im"},
        {kPath + kIntoAppearance, "page/Annots/[0]/AP/N"},
        {kText + kIntoAppearance, "page/Annots/[0]/AP/N/Font/F"},
        {kShading + kIntoAppearance, "page/Annots/[0]/AP/N/Shading/Sh"},
        {kForm + kIntoAppearance, "page/Annots/[0]/AP/N/XObject/Fm"},
    };
    for (const auto& [point, node] : cases)
        EXPECT_EQ(Clicked(point), node);
    // Looking at objects must not leave the document marked as changed.
    EXPECT_EQ(PDModel::FlagsOfDoc(doc) & DOC_NEEDS_SAVE, 0U);
}

TEST_F(HitNavigation, ASecondVisitExpandsTheNodeAndAHiddenWindowComesBack)
{
    AddSampler();
    const DocRef doc = Start();
    Click(kImage);
    EXPECT_FALSE(Tree().GetSelected()->IsExpanded());

    // Hides the window between the two visits. The command must show it again and still count as
    // the second visit to the image, although the first one was a click.
    theApp.ToggleTreeWindow(doc);
    EXPECT_EQ(Chosen(kImage, {"Image XObject"}), "page/XObject/Im");
    EXPECT_TRUE(Tree().isVisible());
    EXPECT_TRUE(Tree().GetSelected()->IsExpanded());
}

TEST_F(HitNavigation, TheMenuLeadsToAnAnnotationWithoutOpeningItOnASecondVisit)
{
    AddSampler();
    Start();
    // The same command twice selects the link both times and leaves it collapsed. The two clicks
    // below do expand it, so the difference lies in the menu command and not in the annotation.
    EXPECT_EQ(Chosen(kLink, {"Annotation"}), "page/Annots/[1]");
    EXPECT_EQ(Chosen(kLink, {"Annotation"}), "page/Annots/[1]");
    EXPECT_FALSE(Tree().GetSelected()->IsExpanded());
    Click(kLink);
    Click(kLink);
    EXPECT_TRUE(Tree().GetSelected()->IsExpanded());
}

// The shading of an appearance is no visit of its own: the image before and after it is the same one visited twice.
TEST_F(HitNavigation, AClickOnAnAppearancesShadingKeepsTheLastVisit)
{
    AddSampler();
    Start();
    Click(kImage + kIntoAppearance);
    EXPECT_EQ(Clicked(kShading + kIntoAppearance), "page/Annots/[0]/AP/N/Shading/Sh");
    EXPECT_EQ(Clicked(kImage + kIntoAppearance), "page/Annots/[0]/AP/N/XObject/Im");
    // Had the shading counted as a visit, this click on the image would have been a first one
    // again and the node would have stayed collapsed.
    EXPECT_TRUE(Tree().GetSelected()->IsExpanded());
    EXPECT_TRUE(Tree().GetSelected()->GetParent()->GetParent()->GetParent()->IsExpanded()); // The annotation's /AP.
}

TEST_F(HitNavigation, AfterAChangeTheNextVisitIsAFirstOne)
{
    AddSampler();
    const DocRef doc = Start();
    Click(kImage);
    const CosDoc cosDoc = PDModel::CosDocOf(doc);
    // The changed entry has nothing to do with the image. Any change to the document makes the
    // tool forget the last visit, so the same click again only selects.
    PutEntry(Cos::Root(cosDoc), "PageMode", NewDirectName(cosDoc, "UseNone"));
    Click(kImage);
    EXPECT_EQ(Selected(), "page/XObject/Im");
    EXPECT_FALSE(Tree().GetSelected()->IsExpanded());
}

TEST_F(HitNavigation, AClickLeavesThePageViewAndTheOutlineAsTheyAre)
{
    pdf.AddPage();
    pdf.AddPage("", "/Annots [" + Ref(pdf.Add("<< /Type /Annot /Subtype /Link /Rect [20 280 120 405] >>")) + ']');
    // Levels and info popups are switched off so that the two pictures show just the page and the
    // outline.
    g_showLevels = g_showInfoPopups = false;
    Start();
    AcroView::GoToPage(bench.PageView(), 1);
    bench.SetZoom(4.0);
    // The hit is made before the first picture is taken, so that its outline is already in it and
    // the click is the only thing that happens between the two.
    HitAt({70, 400}); // Only the top of the annotation is in view.
    const QImage before = Screen();

    EXPECT_EQ(Clicked({70, 400}), "Pages/Kids/[1]/Annots/[0]");
    EXPECT_EQ(Screen(), before);
}

TEST_F(HitNavigation, EachSideLeadsToItsOwnResources)
{
    // Each call adds new objects, and it is called once for the appearance and once for the page.
    // The two sets look alike but share no object, so a node found under the wrong owner shows up
    // as a wrong path.
    const auto resources = [this] {
        const auto pattern = [this] { return Ref(pdf.Add("<< /PatternType 2 /Shading " + Ref(AddShading()) + " >>")); };
        // /CF, /CS and /DefaultGray become three equal arrays in three objects. Only following the
        // right one gives the right key, since their contents cannot tell them apart.
        const auto gray = [this] { return Ref(pdf.Add("[/CalGray << /WhitePoint [1 1 1] >>]")); };
        const QByteArray indexed = "[/Indexed /DeviceGray 0 <80>]";
        return "/Resources << /Pattern << /PF " + pattern() + " /PS " + pattern() + " >> /ColorSpace << /CF " + gray()
               + " /CS " + gray() + " /DefaultGray " + gray() + " >> /ExtGState << /GS << /LW 2 >> >> /Shading << /Sh "
               + Ref(AddShading(gray())) + " >> /XObject << /Im " + Ref(AddImage(indexed)) + " /Fm "
               + Ref(AddForm("", "/BBox [0 0 60 60] /Resources << >>")) + " >> /Font << /F " + Ref(AddFont())
               + " >> >> ";
    };
    // The graphics state is set first and outside any q, so it holds for everything that follows.
    // The pattern colours are set outside q as well and remain in force for the text, which 2 Tr
    // both fills and strokes: square and text therefore share /PF and /PS.
    const QByteArray content = "/GS gs q 60 0 0 60 120 20 cm /Im Do Q q 320 20 60 60 re W n /Sh sh Q "
                               "q 1 0 0 1 420 20 cm /Fm Do Q /CF cs /CS CS 220 20 60 60 re B "
                               "/Pattern cs /Pattern CS /PF scn /PS SCN 20 20 60 60 re B "
                               "BT /F 50 Tf 2 Tr 495 30 Td (M) Tj ET";
    // The form's box is 560 by 100, as is the annotation's rectangle, so the appearance is only
    // moved by (20, 200), not scaled. The square at 20 to 80 by 20 to 80 turns up at 40 to 100 by
    // 220 to 280, where kIntoAppearance leads.
    const int appearance = AddForm(content, "/BBox [0 0 560 100] " + resources());
    pdf.AddPage(content, resources() + "/Annots [" + Ref(AddAnnot("20 200 580 300", appearance)) + ']');
    Start();

    // The text starts at x 495 here, so it has a point of its own.
    const QPointF text(515, 45);
    const std::tuple<QPointF, QStringList, const char*> cases[] = {
        {kPath, {"Fill", "Pattern"}, "Pattern/PF"},
        {kPath, {"Stroke", "Pattern"}, "Pattern/PS"},
        {kPath, {"Fill", "Shading"}, "Pattern/PF/Shading"},
        {kPath, {"Stroke", "Shading"}, "Pattern/PS/Shading"},
        {kPath, {"Stroke", "Default Color Space"}, "ColorSpace/DefaultGray"},
        {kPath, {"Extended Graphics State"}, "ExtGState/GS"},
        {{250, 50}, {"Fill Color Space"}, "ColorSpace/CF"},
        {{250, 50}, {"Stroke Color Space"}, "ColorSpace/CS"},
        {kImage, {"Color Space"}, "XObject/Im/ColorSpace"},
        {kImage, {"Default Color Space"}, "ColorSpace/DefaultGray"},
        {kShading, {"Main Color Space"}, "Shading/Sh/ColorSpace"},
        {kShading, {"Extended Graphics State"}, "ExtGState/GS"},
        {kForm, {"Extended Graphics State"}, "ExtGState/GS"},
        {text, {"Fill", "Pattern"}, "Pattern/PF"},
        {text, {"Stroke", "Shading"}, "Pattern/PS/Shading"},
        {text, {"Font"}, "Font/F"},
    };
    // Each case runs on the page and again in the appearance; the path below the owner must be the
    // same.
    for (const auto& [point, path, node] : cases) {
        EXPECT_EQ(Chosen(point, path), QString("page/") + node);
        EXPECT_EQ(Chosen(point + kIntoAppearance, path), QString("page/Annots/[0]/AP/N/") + node);
    }
    EXPECT_EQ(Chosen(kBlank, {"Content Stream"}), "page/Contents");
}

// A shading drawn by itself has no pattern, though its colour space may name the family: the tree stays as it is.
TEST_F(HitNavigation, APatternThatAShadingLacksLeavesTheTreeAlone)
{
    const QByteArray content = "q 20 20 60 60 re W n /Sh sh Q q 120 20 60 60 re W n /Gray sh Q";
    const auto resources = [this] {
        return "/Resources << /Shading << /Sh " + Ref(AddShading("[/Pattern]")) + " /Gray " + Ref(AddShading())
               + " >> >>";
    };
    const int appearance = AddForm(content, "/BBox [0 0 560 100] " + resources());
    pdf.AddPage(content, resources() + " /Annots [" + Ref(AddAnnot("20 200 580 300", appearance)) + ']');
    Start();
    // Gathers the labels of the expanded rows in tree order, so that a row opened or closed by a
    // search in vain shows up even when the selection has stayed.
    const auto expandedRows = [this] {
        QStringList rows;
        for (QTreeWidgetItemIterator row(&Find<QTreeWidget>(Tree(), "IDC_COS_TREE")); *row != nullptr; ++row) {
            if ((*row)->isExpanded())
                rows += (*row)->text(0);
        }
        return rows;
    };

    // A click on the other shading gives the tree a known selection. It must outlast both commands
    // below, which ask for a pattern where there is none.
    EXPECT_EQ(Clicked({150, 50}), "page/Shading/Gray");
    const QStringList expanded = expandedRows();
    for (const QPointF shading : {QPointF(50, 50), QPointF(50, 50) + kIntoAppearance}) {
        EXPECT_EQ(Chosen(shading, {"Pattern"}), "page/Shading/Gray");
        EXPECT_EQ(expandedRows(), expanded);
    }
}

TEST_F(HitNavigation, AnInlineImageLeadsToTheStreamThatHoldsIt)
{
    // The same image bytes stand in the page and in the form, which is drawn 100 to the right. So
    // x 50 hits the page's copy and x 150 the form's.
    const QByteArray image = "q 60 0 0 60 20 20 cm BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q ";
    pdf.AddPage(image + "1 0 0 1 100 0 cm /Fm Do", "/Resources << /XObject << /Fm " + Ref(AddForm(image)) + " >> >>");
    Start();
    EXPECT_EQ(Clicked({50, 50}), "page/Contents");
    EXPECT_EQ(Clicked({150, 50}), "page/XObject/Fm");
}

TEST_F(HitNavigation, SaysWhatItCannotFindAndSelectsTheNearestNode)
{
    // No resources define /Gone, neither for the page nor for the form, but the text can still be
    // hit.
    const QByteArray text = "BT /Gone 60 Tf 20 30 Td (M) Tj ET";
    pdf.AddPage(text, "/Annots [" + Ref(AddAnnot("20 200 120 300", AddForm(text))) + ']');
    Start();
    // The message must be announced before each click. The selection then stops at the page, or at
    // the annotation for text in an appearance.
    dialogs.ExpectMessage("Cannot Find Font Object");
    EXPECT_EQ(Clicked({30, 50}), "page");
    dialogs.ExpectMessage("Cannot Find Font Object");
    EXPECT_EQ(Clicked({50, 250}), "page/Annots/[0]");
}

// Each level's node is built once, and so a click costs time in proportion to the depth.
TEST_F(HitNavigation, AClickReachesThePageOfADeepPageTree)
{
    constexpr int kLevels = 3'000;
    pdf.AddNestedPage(kLevels, "0.5 g 20 20 60 60 re f");
    Start();
    // Counts the selected node and its ancestors without the root. For 3,000 levels that is 6,000
    // nodes for the /Pages and /Kids plus one for the page, 6,001 in all; /Contents makes it
    // 6,002.
    const auto depthOfSelected = [this] {
        int depth = 0;
        for (const CPDFNodeCos* node = Tree().GetSelected(); node != nullptr && !node->IsRoot();
             node = node->GetParent())
            ++depth;
        return depth;
    };

    // Selecting a node this deep is not enough: its row must also have been scrolled into the
    // visible part of the tree.
    const auto isInView = [this] {
        const auto& tree = Find<QTreeWidget>(Tree(), "IDC_COS_TREE");
        return tree.viewport()->rect().intersects(tree.visualItemRect(Tree().GetSelected()->GetTreeItem()));
    };

    Click(kBlank);
    ASSERT_NE(Tree().GetSelected(), nullptr);
    EXPECT_EQ(Tree().GetSelected()->GetNodeClassName(), "Page");
    EXPECT_EQ(depthOfSelected(), 2 * kLevels + 1); // Each level is a /Pages node and its /Kids.
    EXPECT_TRUE(isInView());
    Click(kPath);
    EXPECT_EQ(Tree().GetSelected()->GetName(), "Contents");
    EXPECT_EQ(depthOfSelected(), 2 * kLevels + 2);
    EXPECT_TRUE(isInView());
}

// Readers show such pages, and so the tree must lead to them.
TEST_F(HitNavigation, AClickReachesThePageOfAnOddPageTree)
{
    const QByteArray content = "0.5 g 20 20 60 60 re f";
    const QByteArray page = "/MediaBox [0 0 612 792] /Contents ";
    // Each function replaces the page tree's root object in a fresh builder with a tree that
    // breaks one convention. The content is the same throughout, so kPath and kBlank serve for all
    // of them.
    const std::function<void(PdfBuilder&)> trees[] = {
        [&](PdfBuilder& odd) { // No /Type anywhere.
            const int contents = odd.AddStream({}, content);
            odd.Set(PdfBuilder::kPages,
                    "<< /Kids [" + Ref(odd.Add("<< /Parent 2 0 R " + page + Ref(contents) + " >>")) + "] /Count 1 >>");
        },
        [&](PdfBuilder& odd) { // The catalog's /Pages is the page.
            odd.Set(PdfBuilder::kPages, "<< /Type /Page " + page + Ref(odd.AddStream({}, content)) + " >>");
        },
        [&](PdfBuilder& odd) { // A direct page.
            const int contents = odd.AddStream({}, content);
            odd.Set(PdfBuilder::kPages,
                    "<< /Type /Pages /Count 1 /Kids [<< /Type /Page /Parent 2 0 R " + page + Ref(contents) + " >>] >>");
        },
    };
    for (const auto& build : trees) {
        pdf = PdfBuilder();
        build(pdf);
        const DocRef doc = Start();
        Click(kBlank);
        ASSERT_NE(Tree().GetSelected(), nullptr);
        // The selected object is checked by its page index, since the key path to the page differs
        // from tree to tree.
        EXPECT_EQ(PDModel::IndexOfPage(Tree().GetSelected()->GetCosObj()), 0);
        Click(kPath);
        EXPECT_EQ(Tree().GetSelected()->GetName(), "Contents");
        // Tree() goes by the active document, so each document is closed before the next one
        // starts.
        bench.Close(doc);
    }
}

// The tree widget lays out nested rows by recursion, which a page tree could nest beyond the end of the stack.
TEST_F(HitNavigation, SaysSoWhenThePageLiesDeeperThanTheTreeShows)
{
    // The limit in the message is 10,000, which gives 5,001 levels here. At two nodes a level and
    // one for the page, the page would lie 10,003 deep.
    pdf.AddNestedPage(CPDFNodeCos::kMaxDepth / 2 + 1, "0.5 g 20 20 60 60 re f");
    Start();
    dialogs.ExpectMessage("Cannot Find Page Object: it lies deeper than the tree window shows, which is 10,000 levels "
                          "below the Document Catalog.");
    Click(kBlank);
}

// The first click brings up the tree window with the tool active. The tool is then switched off
// through Button(), not through the window's own button, so the state has to travel from the tool
// to the window.
TEST_F(HitNavigation, TheTreeWindowsButtonMirrorsTheTool)
{
    AddSampler();
    Start();
    Click(kBlank);
    const auto& button = Find<QAbstractButton>(Tree(), "IDC_SPANNER_TOOL");
    EXPECT_TRUE(button.isChecked());
    Button().trigger();
    EXPECT_FALSE(button.isChecked());
}

} // namespace
