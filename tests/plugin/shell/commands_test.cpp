/*
 * Checks the plug-in's commands against the state of the host: enabled only with a document open,
 * help with and without its files, and a clipboard that lasts as long as the document it was taken
 * from. Messages are queued before the command that raises them.
 */
#include "host/viewer/document_tabs.h"
#include "host/viewer/viewer.h"
#include "plugin/shell/application.h"
#include "support/plug_in_test.h"

#include <QFileInfo>

namespace {

using CommandsTest = PlugInTest;

QByteArray OnePage()
{
    PdfBuilder pdf;
    pdf.AddPage();
    return pdf.Build();
}

TEST_F(CommandsTest, TheyFollowTheActiveDocument)
{
    const auto enabled = [this] {
        return std::array{bench.MenuItem("MRVN:PDFVellumKit").isEnabled(),
                          bench.ToolButton("MRVN:PDFVellumKit").isEnabled(),
                          bench.ToolButton("MRVN:ObjectSelTool").isEnabled()};
    };
    EXPECT_THAT(enabled(), testing::Each(false));
    const DocRef doc = bench.OpenBytes(OnePage());
    EXPECT_THAT(enabled(), testing::Each(true));
    bench.Close(doc);
    EXPECT_THAT(enabled(), testing::Each(false));
}

TEST_F(CommandsTest, EachMenuOfTheBarOpensWithAKeyOfItsOwn)
{
    QStringList keys;
    for (const QAction* const menu : bench.GetViewer().Window().Menus().actions()) {
        if (menu->isVisible())
            keys << QKeySequence::mnemonic(menu->text()).toString();
    }
    // A menu without an access key gives an empty string, and two with the same key make the set
    // smaller than the list.
    EXPECT_THAT(keys, testing::Not(testing::Contains(QString()))) << keys.join(' ').toStdString();
    EXPECT_EQ(QSet(keys.begin(), keys.end()).size(), keys.size()) << keys.join(' ').toStdString();
}

TEST_F(CommandsTest, HelpSaysWhatIsMissing)
{
    bench.GetViewer().plugInsFolder = bench.TempPath("nowhere");
    dialogs.ExpectMessage("Cannot Find Plug-Ins Folder.");
    bench.MenuItem("MRVN:PDFVellumKitHelp").trigger();

    // This folder exists but holds no guide. It is given with a slash at its end, and the message
    // still has to name the plain path.
    bench.GetViewer().plugInsFolder = bench.TempPath("") + '/';
    dialogs.ExpectMessage("Cannot Find Help File.\n\n" + bench.TempPath("Morvane/PDFVellumKitHelp_X64.pdf"));
    bench.MenuItem("MRVN:PDFVellumKitHelp").trigger();
}

TEST_F(CommandsTest, HelpOpensTheGuide)
{
    bench.MenuItem("MRVN:PDFVellumKitHelp").trigger();

    host::DocView* const shown = bench.GetViewer().Window().Tabs().Active();
    ASSERT_NE(shown, nullptr);
    const QFileInfo guide(bench.GetViewer().plugInsFolder + "/Morvane/PDFVellumKitHelp_X64.pdf");
    // Compared in canonical form, since the two paths may be spelled differently and still be one
    // file.
    EXPECT_EQ(QFileInfo(shown->GetDocument().Path()).canonicalFilePath(), guide.canonicalFilePath());
    EXPECT_GT(shown->Pages().PageCount(), 0);

    // The dash sends the text of page 1 to standard output, where RunTool picks it up.
    const ToolResult firstPage = RunTool("pdftotext", {"-f", "1", "-l", "1", guide.filePath(), "-"});
    EXPECT_THAT(firstPage.output.toStdString(), testing::HasSubstr("PDFVellumKit User Guide"));
}

TEST_F(CommandsTest, TheClipboardGoesWithItsOwnDocumentOnly)
{
    const DocRef source = bench.OpenBytes(OnePage());
    const DocRef other = bench.OpenBytes(OnePage());
    // The clipboard is filled by hand here, with the catalog of the first document as the copied
    // object.
    theApp.m_clipCosDoc = PDModel::CosDocOf(source);
    theApp.m_clipCosObj = Cos::Root(theApp.m_clipCosDoc);
    theApp.m_bClipValid = true;

    // Closing a document that the clipboard does not come from must leave it valid.
    bench.Close(other);
    EXPECT_TRUE(theApp.m_bClipValid);
    bench.Close(source);
    EXPECT_FALSE(theApp.m_bClipValid);
}

} // namespace
