/*
 * Works the preferences sheet through its menu command and checks the globals and the stored
 * settings afterwards. Run queues what is to be done in the sheet, then triggers the command,
 * which returns when the sheet has been left by OK or Cancel. Later runs in a test start from what
 * the earlier ones saved, so their order matters.
 */
#include "plugin/prefs/preferences.h"
#include "plugin/prefs/prop_sheet.h"
#include "plugin/shell/application.h"
#include "support/plug_in_test.h"

#include <QSettings>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The values are passed on as tab indexes, so they have to follow the order of the tabs in the
// sheet.
enum Page { General, Warnings, StreamEditor };

class PreferencesSheet : public PlugInTest {
protected:
    void Run(Page page, const std::function<void(QDialog&)>& use, void (*leave)(QWidget&) = PressOk)
    {
        dialogs.Expect<PDFVKPropSheet>([&](QDialog& sheet) {
            Find<QTabWidget>(sheet).setCurrentIndex(page);
            use(sheet);
            leave(sheet);
        });
        bench.MenuItem("MRVN:PDFVellumKitPrefs").trigger();
    }

    // The question comes up while the box is being pressed, so its answer has to be queued first.
    // Use Press alone where no question may appear, as when a permission is taken back.
    void Allow(QDialog& sheet, const QString& box, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        dialogs.ExpectMessage("Modifying COS Objects directly can damage", answer);
        Press(sheet, box);
    }

    static QVariant Saved(const QString& name)
    {
        return QSettings("Morvane Solutions", "PDFVellumKit").value("Prefs/" + name);
    }
};

TEST_F(PreferencesSheet, EachPermissionIsAskedForAndCanBeTakenBack)
{
    g_allowMask = NODE_CAN_DRAW;
    Run(General, [&](QDialog& sheet) {
        Allow(sheet, "IDC_ALLOW_ALL", QMessageBox::No);
        Allow(sheet, "IDC_ALLOW_DELETE", QMessageBox::No);
        Allow(sheet, "IDC_ALLOW_MODIFY");
    });
    // Refusing the question left 0x8000 and 0x04 out. Allowing changes brought in 0x03, and with
    // it the permission to add.
    EXPECT_EQ(g_allowMask, 0xCBU);
    EXPECT_EQ(Saved("AllowAdd"), 1);

    Run(General, [&](QDialog& sheet) {
        Press(sheet, "IDC_ALLOW_MODIFY");
        Allow(sheet, "IDC_ALLOW_DELETE");
        Allow(sheet, "IDC_ALLOW_ALL");
        EXPECT_FALSE(Find(sheet, "IDC_ALLOW_MODIFY").isEnabled());
    });
    // 0xCB loses 0x03 for modifying, gains 0x04 for deleting and 0x8000 for all, which makes
    // 0x80CC.
    EXPECT_EQ(g_allowMask, 0x80CCU);

    Run(General, [&](QDialog& sheet) {
        // While everything is allowed the single boxes are locked, so that one has to be switched
        // off before deleting can be.
        EXPECT_FALSE(Find(sheet, "IDC_ALLOW_DELETE").isEnabled());
        Press(sheet, "IDC_ALLOW_ALL");
        Press(sheet, "IDC_ALLOW_DELETE");
    });
    EXPECT_EQ(g_allowMask, 0xC8U);
}

TEST_F(PreferencesSheet, SwitchingTheHighlightOffTakesTheOutlineAway)
{
    PdfBuilder pdf;
    pdf.AddPage("0.8 g 100 100 200 200 re f");
    bench.OpenBytes(pdf.Build());
    bench.ToolButton("MRVN:ObjectSelTool").trigger();
    bench.MovePointer({20, 20});
    const QImage plain = bench.PageWindow().grab().toImage();
    g_showLevels = false;
    bench.MovePointer({200, 200});
    // Proves that the outline was there. Without it the comparison at the end would hold even if
    // nothing had ever been drawn.
    ASSERT_NE(bench.PageWindow().grab().toImage(), plain);

    // The pointer does not move again, so the outline has to go because of the setting alone.
    Run(General, [](QDialog& sheet) {
        Press(sheet, "IDC_SHOW_OBJSELECT");
        Press(sheet, "IDC_CLICK_INFO_POPUP");
    });
    EXPECT_EQ(bench.PageWindow().grab().toImage(), plain);
    EXPECT_TRUE(g_clickForInfo);
}

TEST_F(PreferencesSheet, WarningsChangeWithOkOnly)
{
    Run(Warnings, [](QDialog& sheet) { PressLabel(sheet, "String Unicode to ANSI"); });
    EXPECT_FALSE(theApp.IsWarningEnabled(IDS_WARN_UNICODE_TO_ANSI_EDITOR, 1));
    EXPECT_TRUE(theApp.IsWarningEnabled(IDS_WARN_UNICODE_TO_ANSI_EDITOR, 0));

    const auto enableAll = [](QDialog& sheet) { Press(sheet, "IDC_ENABLE_ALL_WARNINGS"); };
    Run(Warnings, enableAll, PressCancel);
    // Saves once more with OK from another page. If the cancelled change had reached the settings
    // in memory, it would be written now and the value would be 1.
    Run(General, [](QDialog&) {});
    EXPECT_EQ(Saved("WarningMsg12"), 0);
    Run(Warnings, enableAll);
    EXPECT_EQ(Saved("WarningMsg12"), 1);
}

TEST_F(PreferencesSheet, TabGoesDownTheWarningsBeforeTheirButton)
{
    Run(
        Warnings,
        [](QDialog& sheet) {
            Find<QTabBar>(sheet).setFocus();
            const QStringList order = TabOrder(sheet);
            // The tab bar comes first, then one stop for each warning, the button and two more.
            // Asserted because the indexes below depend on it.
            ASSERT_EQ(order.size(), g_warningCount + 4);
            EXPECT_EQ(order[1], "Edit Indirect Object");
            EXPECT_EQ(order[g_warningCount + 1], "IDC_ENABLE_ALL_WARNINGS");
        },
        PressCancel);
}

TEST_F(PreferencesSheet, AnEditorsPathIsKeptWhileItIsNotUsed)
{
    const QString program = bench.TempPath("my editor");
    WriteWholeFile(program, "");
    Run(StreamEditor, [&](QDialog& sheet) {
        // The browse button works only while its editor is in use, so the box is switched on, a
        // program chosen, and the box switched off again.
        EXPECT_FALSE(Find(sheet, "xmlBrowse").isEnabled());
        Press(sheet, "IDC_USE_XML_EDITOR");
        dialogs.ExpectFile(program);
        Press(sheet, "xmlBrowse");
        Press(sheet, "IDC_USE_XML_EDITOR");
        Press(sheet, "IDC_USE_HEX_EDITOR");
        // Typed and stored as it is, without a file of that name having been made.
        SetText(sheet, "IDC_HEX_EDITOR_PATH", "hexer");
        Press(sheet, "IDC_XOBJECT_AS_TEXT");
    });
    const QVariantMap expected{
        {"UseExternalXMLEditor", 0}, {"ExternalXMLEditorPath", program},
        {"UseExternalHexEditor", 1}, {"ExternalHexEditorPath", "hexer"},
        {"ForceTextXObject", 1},     {"ForceTextContent", 0},
    };
    for (const auto& [name, value] : expected.toStdMap())
        EXPECT_EQ(Saved(name), value) << name.toStdString();
}

} // namespace
