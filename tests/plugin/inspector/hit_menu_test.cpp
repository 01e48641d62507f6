/*
 * Builds small PDF pages, right-clicks known points on them and checks the menu that opens: what
 * it offers for a hit and what choosing an entry does. A menu is flattened into one line of text,
 * so that a single expectation covers its order, nesting and disabled entries. What shall happen
 * to a menu is queued before the right click and runs while the menu is open, so its results are
 * ready once the click returns. Commands are judged by their effects on the option globals, the
 * clipboard, the pointer and the document.
 */
#include "plugin/inspector/hit_test.h"
#include "plugin/inspector/info/info_text.h"
#include "plugin/inspector/spanner_tool.h"
#include "plugin/prefs/preferences.h"
#include "plugin/util/cos_access.h"
#include "spanner_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

/// The labels, with a submenu's in brackets and a disabled one in parentheses. Submenus that are the same for
/// every hit are not opened.
QString Outline(const QMenu& menu)
{
    QStringList labels;
    for (const QAction* action : menu.actions()) {
        QString label = action->isSeparator() ? "-" : action->text();
        if (action->menu() != nullptr && label != "Save Info Text" && label != "Find Objects")
            label += " [" + Outline(*action->menu()) + ']';
        // The brackets are already part of the label here, so a disabled submenu would read (Name
        // [A, B]).
        labels += action->isEnabled() ? label : '(' + label + ')';
    }
    return labels.join(", ");
}

class HitMenu : public SpannerTest {
protected:
    // The outline is taken inside the handler, while the menu is open, and handed out through the
    // captured string. With a submenu path only that submenu is outlined, without the path an
    // empty list means the whole menu.
    QString MenuAt(QPointF point, const QStringList& submenu = {})
    {
        QString outline;
        dialogs.Expect<QMenu>(
            [&](QMenu& menu) { outline = Outline(submenu.empty() ? menu : *FindItem(menu, submenu)->menu()); });
        bench.RightClick(point);
        return outline;
    }

    void Choose(QPointF point, const QStringList& path)
    {
        dialogs.ExpectMenu(path);
        bench.RightClick(point);
    }
};

TEST_F(HitMenu, OffersWhatFitsTheHit)
{
    AddSampler();
    // The inline image covers 120 to 180 by 20 to 80, the place of the sampler's image on the
    // first page, so kImage hits either one once the page is turned.
    pdf.AddPage("BT /F 60 Tf 220 30 Td (M) Tj ET 60 0 0 60 120 20 cm BI /W 1 /H 1 /BPC 8 /CS /G ID x EI",
                "/Resources << /Font << /F << /Type /Font /Subtype /Type1 /BaseFont /Qzxv /FirstChar 77 /LastChar 77 "
                "/Widths [900] >> >> >>");
    Start();
    const QString tail = ", -, Find Objects, Show Info Popups, Do Nothing";
    EXPECT_EQ(MenuAt(kBlank), "Nav To Resource [Page, Content Stream]" + tail);
    EXPECT_EQ(MenuAt(kLink), "Save Info Text, Nav To Resource [Annotation]" + tail);
    EXPECT_EQ(MenuAt(kForm), "Save Info Text, Nav To Resource [Form XObject]" + tail);
    EXPECT_EQ(MenuAt(kImage), "Save Info Text, Extract Image..., Nav To Resource [Image XObject]" + tail);
    EXPECT_EQ(MenuAt(kPath), "Save Info Text, Nav To Resource [Content Stream]" + tail);
    EXPECT_EQ(MenuAt(kShading), "Save Info Text, Nav To Resource [Shading]" + tail);

    AcroView::GoToPage(bench.PageView(), 1);
    // An inline image is no object of its own: there is nothing to extract, and the navigation
    // falls back to the content stream.
    EXPECT_EQ(MenuAt(kImage), "Save Info Text, Nav To Resource [Content Stream]" + tail);
    // With this switch on, a Popup Display submenu stands where Show Info Popups was, so the
    // shared tail does not fit the next expectation.
    g_clickForInfo = true;
    EXPECT_EQ(MenuAt(kText),
              "Save Info Text, Simple Embed [(Full Embed), (Un-Embed)], Nav To Resource [Font, Content Stream], -, "
              "Find Objects, Popup Display [Text Run, Graphics State, Text State], Do Nothing");
}

// Only a colour space that the image names has a node to go to; one that it spells out lies in the content.
TEST_F(HitMenu, AnInlineImageOffersOnlyTheColorSpaceThatItNames)
{
    const QByteArray indexed = "[/Indexed /DeviceGray 0 <80>]";
    // Both images use the same colour space. The first writes the array into the content, the
    // second names it as /Gray, so the different menus can only come from the way it is given.
    pdf.AddPage("q 60 0 0 60 20 20 cm BI /W 1 /H 1 /BPC 8 /CS " + indexed
                    + " ID x EI Q "
                      "q 60 0 0 60 120 20 cm BI /W 1 /H 1 /BPC 8 /CS /Gray ID x EI Q",
                "/Resources << /ColorSpace << /Gray " + Ref(pdf.Add(indexed)) + " >> >>");
    Start();
    const QString tail = ", -, Find Objects, Show Info Popups, Do Nothing";
    EXPECT_EQ(MenuAt({50, 50}), "Save Info Text, Nav To Resource [Content Stream]" + tail);
    EXPECT_EQ(MenuAt({150, 50}), "Save Info Text, Nav To Resource [Content Stream, Color Space]" + tail);
}

TEST_F(HitMenu, AShadingInThePatternSpaceOffersItsPattern)
{
    // Only the first shading has the /Pattern family as its colour space. The second is the
    // control: the same kind of hit without the two extra entries.
    pdf.AddPage("q 20 20 60 60 re W n /Sh sh Q q 120 20 60 60 re W n /Gray sh Q",
                "/Resources << /Shading << /Sh " + Ref(AddShading("[/Pattern]")) + " /Gray " + Ref(AddShading())
                    + " >> >>");
    Start();
    EXPECT_EQ(MenuAt({50, 50}, {"Nav To Resource"}), "Shading, Main Color Space, Pattern");
    EXPECT_EQ(MenuAt({150, 50}, {"Nav To Resource"}), "Shading");
}

TEST_F(HitMenu, GroupsTheResourcesOfEachPaintedSide)
{
    const int tiling =
        pdf.AddStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 9 9] /XStep 9 /YStep 9", "0 0 5 5 re f");
    // The first square fills with an indexed space over DeviceGray, which also brings in
    // /DefaultGray, and strokes with a calibrated one, which does not. The second fills with a
    // shading pattern and strokes with a tiling one. The text comes after the last Q, so it is
    // painted in the initial DeviceGray: first stroked (1 Tr), then invisible (3 Tr) and 100
    // further right.
    pdf.AddPage(
        "q /Ix cs /Cal CS 20 20 60 60 re B Q q /Pattern cs /Shaded scn /Pattern CS /Tiled SCN 120 20 60 60 re B Q "
        "BT /F 60 Tf 220 30 Td 1 Tr (M) Tj 100 0 Td 3 Tr (M) Tj ET",
        "/Resources << /Font << /F " + Ref(AddFont())
            + " >> /ColorSpace << /Ix [/Indexed /DeviceGray 0 <80>] "
              "/Cal [/CalGray << /WhitePoint [1 1 1] >>] /DefaultGray [/CalGray << /WhitePoint [1 1 1] /Gamma 2 >>] >> "
              "/Pattern << /Tiled "
            + Ref(tiling) + " /Shaded << /PatternType 2 /Shading "
            + Ref(AddShading("[/CalGray << /WhitePoint [1 1 1] >>]")) + " >> >> >>");
    Start();
    const QStringList navigation("Nav To Resource");
    // A side with two resources gets a submenu, a side with one gets a single entry that carries
    // the side in its label.
    EXPECT_EQ(MenuAt({50, 50}, navigation),
              "Content Stream, Fill [Default Color Space, Color Space], Stroke Color Space");
    EXPECT_EQ(MenuAt({150, 50}, navigation), "Content Stream, Fill [Pattern, Shading], Stroke Pattern");
    EXPECT_EQ(MenuAt({245, 50}, navigation), "Font, Content Stream, Default Stroke Color Space");
    EXPECT_EQ(MenuAt({345, 50}, navigation), "Font, Content Stream");
}

TEST_F(HitMenu, SwitchesShowAndFlipTheirOptions)
{
    AddSampler();
    Start();
    // The order matters: the menu starts out with Show Info Popups and without Popup Display, so
    // that switch has to be chosen before the three rows that look inside Popup Display.
    const std::pair<QStringList, bool*> switches[] = {
        {{"Show Info Popups"}, &g_showInfoPopups},
        {{"Popup Display", "Text Run"}, &g_popupDispTextRun},
        {{"Popup Display", "Graphics State"}, &g_popupDispGraphState},
        {{"Popup Display", "Text State"}, &g_popupDispTextState},
        {{"Find Objects", "Annotations"}, &g_findAnnots},
        {{"Find Objects", "Form XObjects"}, &g_findForms},
        {{"Find Objects", "Image XObjects"}, &g_findImages},
        {{"Find Objects", "Drawing Paths"}, &g_findPaths},
        {{"Find Objects", "Shading Objects"}, &g_findShadings},
        {{"Find Objects", "Text"}, &g_findText},
    };
    for (const auto& [path, option] : switches) {
        const bool before = *option;
        Choose(kText, path);
        EXPECT_NE(*option, before) << path.last().toStdString();
    }
    // The last row has just switched text off, so this click no longer hits the text. Find Objects
    // must still be in the menu, or the option could not be switched on again.
    Choose(kText, {"Find Objects", "Text"});
    EXPECT_TRUE(g_findText);
}

TEST_F(HitMenu, CommandsActOnTheHitAndThePointerReturns)
{
    AddSampler("/Rotate 270");
    Start();
    const QString text = BuildInfoText(HitAt(kImage));
    // The pointer is moved over the path while the menu is open. The command must still use the
    // image that was right-clicked, not what lies under the pointer when it runs.
    dialogs.Expect<QMenu>([&](QMenu& menu) {
        QCursor::setPos(menu.geometry().bottomRight());
        bench.MovePointer(kPath);
        ChooseItem(menu, {"Save Info Text", "To Clipboard"});
    });
    bench.RightClick(kImage);
    EXPECT_EQ(QGuiApplication::clipboard()->text().remove('\r'), text);
    // The pointer sits on whole pixels, so a distance of up to 2 counts as the same place.
    EXPECT_LE((bench.PageWindow().mapFromGlobal(QCursor::pos()) - WindowPoint(kImage)).manhattanLength(), 2);

    Choose(kImage, {"Save Info Text", "To Note Annotation"});
    // The new note lies above the image at the same point, so the chain now starts with the note's
    // dictionary and no longer with the image.
    const CosObj note = HitAt(kImage).m_chain.at(0);
    EXPECT_EQ(NameOf(EntryOf(note, "Subtype")), "Text");
}

TEST_F(HitMenu, NoCommandRunsOnceTheDocumentHasChangedBehindTheMenu)
{
    AddSampler();
    const CosDoc doc = PDModel::CosDocOf(Start());
    // The document changes after the hit was taken and before the command is chosen. The entry has
    // nothing to do with the image: any change is enough to make the hit stale.
    dialogs.Expect<QMenu>([&](QMenu& menu) {
        PutEntry(Cos::Root(doc), "PageMode", NewDirectName(doc, "UseNone"));
        ChooseItem(menu, {"Extract Image..."}); // Its file dialog would be a complaint.
    });
    bench.RightClick(kImage);
}

} // namespace
