/*
 * Loads the plug-in module into fresh viewers and checks how the two come to terms: exported
 * symbols, version handshake, function tables, product name, and the menus and tools that it adds.
 * Each case needs a viewer of its own, set up before LoadPlugIn, since the module decides during
 * loading whether to accept the host. Preferences go to a temporary folder, and a message that no
 * test expected fails the test when it is torn down.
 */
#include "host/viewer/document_tabs.h"
#include "host/viewer/viewer.h"
#include "plugin/platform/host_tables.h"
#include "plugin/shell/entry.h"
#include "support/plug_in_test.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {

using testing::ElementsAre;
using Offer = host::Tables::Offer;

/// In front of a viewer that has not started the plug-in yet.
class StartUp : public testing::Test {
protected:
    // Has to come before a viewer exists: the path counts only for QSettings objects made
    // afterwards, and with it the tests leave the user's own settings alone.
    void SetUp() override { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path()); }
    void TearDown() override { EXPECT_THAT(dialogs.TakeComplaints(), testing::IsEmpty()); }

    static QString ModulePath(const host::Viewer& viewer) { return viewer.plugInsFolder + "/PDFVellumKit.api"; }

    static QStringList NamesIn(const QWidget& holder)
    {
        // A menu's entry in the bar is named after the menu, other entries after their own action.
        QStringList names;
        for (const QAction* const action : holder.actions())
            names += action->menu() != nullptr ? action->menu()->objectName() : action->objectName();
        return names;
    }

    DialogDriver dialogs;

private:
    QTemporaryDir m_settings;
};

TEST_F(StartUp, TheModuleExportsOneFunctionAndKnowsNothingOfMuPdf)
{
    const QString module = ModulePath(host::Viewer());
    const QByteArray exported = RunTool("nm", {"-D", "--defined-only", "--format=just-symbols", module}).output;
    EXPECT_EQ(exported, "PlugInMain\n");

    // Without -D, nm lists the internal symbols as well, and readelf adds the libraries that the
    // module is linked to.
    const QByteArray everything = RunTool("nm", {module}).output + RunTool("readelf", {"-d", module}).output;
    // Shows that the tools gave any output at all; with none, the next check would pass for
    // nothing.
    EXPECT_TRUE(everything.contains("libQt6Widgets"));
    EXPECT_FALSE(everything.contains(" fz_") || everything.contains("mupdf"));
}

TEST_F(StartUp, TheModuleAnswersTheOlderOfTheTwoVersions)
{
    PlugInEntry& entry = host::PlugIn::LoadModule(ModulePath(host::Viewer()));
    // The module itself goes up to 0x20000. An offer of 0x10000 is taken as it is, and one of
    // 0x30000 is brought down to 0x20000.
    for (const auto& [offered, agreed] : {std::pair{0x10000U, 0x10000U}, {0x30000U, 0x20000U}}) {
        const HostWindowData windowData;
        HandshakeVersion version = 0;
        SetupProc setup = nullptr;
        EXPECT_TRUE(entry(offered, &version, &setup, &windowData));
        EXPECT_EQ(version, agreed);

        // Only the offered number is filled in, and setup has to refuse such start-up data instead
        // of going on.
        StartupData startup{offered};
        EXPECT_FALSE(setup(version, startup));
    }
}

TEST_F(StartUp, TheModuleTakesOrRefusesAHostByItsTables)
{
    // A case without a refusal text must load. The others name a part of the message expected:
    // "function tables" or "import". An empty offer stands for a host that lacks the table.
    const struct {
        Table table{};
        std::optional<Offer> offer;
        const char* refusal = nullptr;
    } cases[] = {
        {Table::PDSysFont, Offer{0x40005, 0x40005}, nullptr},
        {Table::Win, Offer{0x50001, 0x50001}, nullptr},
        {Table::Cos, Offer{0x60000, 0x60000, false}, nullptr},
        {Table::Cos, Offer{0x50000, 0x50000}, "function tables"},
        {Table::AcroSupport, Offer{0x60000, 0x60000}, "function tables"},
        {Table::AcroSupport, Offer{0x80000, 0x80000}, "function tables"},
        {Table::PDSRead, std::nullopt, "function tables"},
        {Table::Forms, Offer{0x10001, 0x10001}, "import"},
    };
    for (const auto& [table, offer, refusal] : cases) {
        host::Viewer viewer;
        viewer.GetKernel().tables.SetOffer(table, offer);
        if (refusal != nullptr)
            dialogs.ExpectMessage(refusal);
        EXPECT_EQ(viewer.LoadPlugIn(ModulePath(viewer)), refusal == nullptr) << TableName(table);
    }
}

TEST_F(StartUp, TheModuleRefusesOnlyTheProductReader)
{
    // The name is compared exactly, so a small letter or a trailing space is enough to be let in.
    for (const std::string product : {"Reader", "reader", "Reader "}) {
        host::Viewer viewer;
        viewer.GetKernel().product = product;
        if (product == "Reader")
            dialogs.ExpectMessage("handshake");
        EXPECT_EQ(viewer.LoadPlugIn(ModulePath(viewer)), product != "Reader");
    }
}

TEST_F(StartUp, ItsMenuGoesBeforeHelpOrLastAndIsShared)
{
    host::Viewer viewer;
    host::MenuBar& menus = viewer.Window().Menus();
    ASSERT_TRUE(viewer.LoadPlugIn(ModulePath(viewer)));
    EXPECT_THAT(NamesIn(menus).last(2), ElementsAre("MRVN:Morvane", "Help"));
    EXPECT_THAT(NamesIn(*menus.FindMenu("UsingExtensions")), ElementsAre("MRVN:PDFVellumKitHelp"));
    EXPECT_THAT(NamesIn(*viewer.Window().FindToolBar("MRVN:MorvaneTools")),
                ElementsAre("MRVN:ObjectSelTool", "MRVN:PDFVellumKit"));

    // The linked-in copy plays another plug-in of the same maker, in a host without Help.
    menus.removeAction(menus.FindMenu("Help")->menuAction());
    ASSERT_TRUE(viewer.StartPlugIn("second", PlugInMain));
    // Both plug-ins share one menu, which now has an entry from each, and one toolbar with two
    // buttons from each.
    EXPECT_EQ(NamesIn(menus).count("MRVN:Morvane"), 1);
    EXPECT_EQ(NamesIn(*menus.FindMenu("MRVN:Morvane")).size(), 2);
    EXPECT_EQ(NamesIn(*viewer.Window().FindToolBar("MRVN:MorvaneTools")).size(), 4);
}

TEST_F(StartUp, AFailureWhileClosingReachesTheHostAsNo)
{
    host::Viewer viewer;
    ASSERT_TRUE(viewer.LoadPlugIn(ModulePath(viewer)));
    // Calls the entry in the host's table with no document. The failure has to come back as false;
    // Attempt must have no error to report.
    const auto error =
        host::Attempt([&] { EXPECT_FALSE(viewer.GetKernel().tables.Entry(AcroView::CloseDoc)(nullptr, true)); });
    EXPECT_FALSE(error);
}

TEST_F(StartUp, UnloadingSavesThePreferences)
{
    {
        // The viewer lives in an inner block because the plug-in is unloaded with it, and the
        // setting is written only then.
        host::Viewer viewer;
        ASSERT_TRUE(viewer.LoadPlugIn(ModulePath(viewer)));
    }
    EXPECT_EQ(QSettings("Morvane Solutions", "PDFVellumKit").value("Prefs/AllowHex"), 1);
}

} // namespace
