/*
 * Checks how the viewer starts and ends: loading plug-ins, going on without broken ones, the order
 * of shutdown, and the command line. Most of this runs on a Viewer made inside the test, whose
 * destructor has thus finished before TearDown() asks for complaints; the command line is tried on
 * the real program in a process of its own.
 */
#include "viewer_test.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using testing::HasSubstr;

class Start : public testing::Test {
protected:
    void SetUp() override
    {
        // The module has settings, which must not be the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }
    void TearDown() override { EXPECT_THAT(dialogs.TakeComplaints(), testing::IsEmpty()); }

    DialogDriver dialogs;
    QTemporaryDir folder;
};

TEST_F(Start, LoadsTheModuleThatLiesBesideTheProgram)
{
    host::Viewer viewer;
    const QAction* const help = viewer.Window().Menus().FindMenu("Help")->menuAction();
    // The Help menu is hidden at first, so its appearing shows that the module was loaded and
    // added to it.
    EXPECT_FALSE(help->isVisible());
    viewer.LoadPlugIns();
    EXPECT_TRUE(help->isVisible());
}

TEST_F(Start, GoesOnWithoutAPlugInThatIsMissingOrBroken)
{
    host::Viewer viewer;
    viewer.plugInsFolder = folder.path();
    // Announced before the call, because the dialog comes up while the plug-ins are loading.
    dialogs.ExpectMessage(folder.path());
    viewer.LoadPlugIns();

    WriteWholeFile(folder.filePath("a.api"), "no module");
    WriteWholeFile(folder.filePath("b.api"), "nor this");
    dialogs.ExpectMessage("a.api");
    // A message for the second file too shows that the first failure does not end the loading.
    dialogs.ExpectMessage("b.api");
    viewer.LoadPlugIns();
}

// Global because the callbacks that write to it capture nothing.
QStringList g_steps;

bool Unload()
{
    // Tells the two orders of shutdown apart: plain "unload" means that the window was still there
    // and visible.
    g_steps << (host::MainWindow::Current().isVisible() ? "unload" : "unload without window");
    return true;
}

// A minimal plug-in: it agrees to the offered version, and its setup and handshake serve only to
// hand over Unload.
bool Entry(HandshakeVersion offered, HandshakeVersion* agreed, SetupProc* setup, const HostWindowData*)
{
    *agreed = offered;
    *setup = [](HandshakeVersion, StartupData& data) {
        data.handshake.proc = [](HandshakeVersion, HandshakeRecord& record) {
            record.unload.proc = Unload;
            return true;
        };
        return true;
    };
    return true;
}

TEST_F(Start, EndsWithDocumentsThenPlugInsThenTheWindow)
{
    PdfBuilder pdf;
    pdf.AddPage();
    WriteWholeFile(folder.filePath("a.pdf"), pdf.Build());
    {
        // The inner scope destroys the viewer, so that the steps of its shutdown are complete when
        // they are compared.
        host::Viewer viewer;
        // Without this the window would not be visible, and Unload would note the other text.
        viewer.Window().show();
        ASSERT_TRUE(viewer.StartPlugIn("tiny.api", Entry));
        viewer.GetKernel().notifications.Register(Notification::DocWillClose,
                                                  {[](DocRef, void*) { g_steps << "close"; }}, nullptr);
        viewer.Window().Tabs().Open(folder.filePath("a.pdf"));
    }
    EXPECT_THAT(g_steps, testing::ElementsAre("close", "unload"));
}

TEST_F(Start, CommandLineIsAnsweredWithoutADisplay)
{
    const auto run = [](const QStringList& options) {
        // Qt has no platform of this name and would abort on creating a QApplication, so an answer
        // proves that the options were handled before that.
        return RunTool("env",
                       QStringList{"QT_QPA_PLATFORM=absent", QCoreApplication::applicationDirPath() + "/vellumkit"}
                           + options);
    };
    EXPECT_THAT(run({"--help"}).output.toStdString(), HasSubstr("--plugins <DIR>"));
    EXPECT_THAT(run({"--version"}).output.toStdString(), testing::MatchesRegex("vellumkit [0-9.]+\n"));
    EXPECT_EQ(run({"--nonsense"}).status, 1);
    EXPECT_EQ(run({"-nonsense"}).status, 1);
    // Qt's own are left to QApplication.
    const ToolResult qtOptions =
        run({"-style", "Fusion", "-stylesheet=a.qss", "--platformtheme", "x", "-reverse", "-v"});
    EXPECT_EQ(qtOptions.status, 0) << qtOptions.output.toStdString();
}

} // namespace
