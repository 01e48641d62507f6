/*
 * Installs the build into a temporary folder, renames the result and checks that the program still
 * works from its new place. The checks go from the files to the running program: first the run
 * paths of the binaries, then the desktop entry, then a start with a probe module that chooses the
 * help command and reports what opened. The constants are paths relative to the install prefix,
 * which Moved() turns into full ones.
 */
#include "support/external_tools.h"
#include "support/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto kProgram = "bin/vellumkit";
constexpr auto kPlugIn = "lib/vellumkit/plug-ins/PDFVellumKit.api";
constexpr auto kGuide = "lib/vellumkit/plug-ins/Morvane/PDFVellumKitHelp_X64.pdf";
constexpr auto kDesktopEntry = "share/applications/vellumkit.desktop";
constexpr auto kIcons = "share/icons/hicolor/scalable/apps";

/// The test's program lies in the build folder's bin, beside the viewer.
QString BuildFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..");
}

/// Loaded with the installed plug-in, it chooses the help command and prints the path of what opened.
QString ProbeModule()
{
    return BuildFolder() + "/lib/install_probe.api";
}

/// The folders of the binary's RPATH and RUNPATH, in which it looks for libraries.
QStringList LibraryFolders(const QString& binary)
{
    const ToolResult dynamic = RunTool("readelf", {"--dynamic", binary});
    EXPECT_EQ(dynamic.status, 0) << dynamic.errors.toStdString();
    // Matches a line such as "(RUNPATH) Library runpath: [$ORIGIN/../lib:/opt/lib]", which the
    // split at colons turns into two folders. A binary without such a line gives an empty list.
    static const QRegularExpression entry(R"(\((?:RPATH|RUNPATH)\)\s+\S+ \S+: \[(.*)\])");
    QStringList folders;
    for (const QRegularExpressionMatch& match : entry.globalMatch(QString::fromUtf8(dynamic.output)))
        folders += match.captured(1).split(':');
    return folders;
}

/// The value of a key of the desktop entry, or an empty text.
QString EntryValue(const QString& entry, const QString& key)
{
    // The multiline option lets ^ and $ match at every line, not just at the ends of the text. The
    // key goes into the pattern unescaped, and the first match counts.
    const QRegularExpression line(QString("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(entry).captured(1);
}

class Installation : public testing::Test {
protected:
    void SetUp() override
    {
        const QString first = folder.filePath("first");
        const ToolResult install = RunTool("cmake", {"--install", BuildFolder(), "--prefix", first});
        ASSERT_EQ(install.status, 0) << install.output.toStdString() << install.errors.toStdString();
        // After the rename the prefix given to cmake no longer exists, so a path to it that was
        // written into a file leads nowhere.
        ASSERT_TRUE(QDir().rename(first, Moved()));
    }

    QString Moved(const QString& path = {}) const { return QDir::cleanPath(folder.filePath("moved/" + path)); }

    void ExpectNoFixedLibraryFolders() const
    {
        for (const QString& binary : {Moved(kProgram), Moved(kPlugIn)}) {
            // Keeps the folders that do not begin with $ORIGIN, which the loader replaces with the
            // folder of the binary itself. An empty entry is kept too and fails the test.
            const QStringList fixed = LibraryFolders(binary).filter(QRegularExpression(R"(^(?!\$ORIGIN))"));
            EXPECT_THAT(fixed, IsEmpty()) << binary.toStdString() << ": a run path must start at $ORIGIN";
        }
    }

    void ExpectDesktopEntry() const
    {
        const QString entry = QString::fromUtf8(ReadWholeFile(Moved(kDesktopEntry)));
        EXPECT_EQ(EntryValue(entry, "Type"), "Application");
        // Exec may carry arguments: of "vellumkit %F" only "vellumkit" is compared.
        EXPECT_EQ(EntryValue(entry, "Exec").section(' ', 0, 0), QFileInfo(kProgram).fileName());
        EXPECT_TRUE(QFile::exists(Moved(kIcons) + '/' + EntryValue(entry, "Icon") + ".svg"));
    }

    void ExpectHelpOpensTheGuide() const
    {
        // The probe must lie in the same folder as the installed plug-in to be loaded along with
        // it.
        ASSERT_TRUE(QFile::copy(ProbeModule(), QFileInfo(Moved(kPlugIn)).dir().filePath("0probe.api")));
        const ToolResult run = RunTool(
            "env", {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + folder.filePath("config"), Moved(kProgram)});
        // The probe ends with a status from 2 to 5 if something goes wrong, and the reason it
        // printed then appears in the failure text.
        EXPECT_EQ(run.status, 0) << run.output.toStdString() << run.errors.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.output).trimmed(), Moved(kGuide));

        const ToolResult firstPage = RunTool("pdftotext", {"-f", "1", "-l", "1", Moved(kGuide), "-"});
        EXPECT_THAT(firstPage.output.toStdString(), HasSubstr("PDFVellumKit"));
    }

    QTemporaryDir folder;
};

TEST_F(Installation, RunsWhereverTheTreeIsMoved)
{
    ExpectNoFixedLibraryFolders();
    ExpectDesktopEntry();
    ExpectHelpOpensTheGuide();
}

} // namespace
