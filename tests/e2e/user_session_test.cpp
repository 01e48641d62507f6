// A person's session with the installed viewer, through the X server's input alone: open the tree, allow
// editing, change a value, point at the page with the Spanner Tool, save, quit, and start again.
#include "child_process.h"
#include "desktop.h"
#include "hands.h"
#include "patience.h"
#include "support/external_tools.h"
#include "support/pdf_builder.h"
#include "support/printers.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <iostream>

namespace {

using testing::HasSubstr;

constexpr auto kInstallTime = 2min;
constexpr auto kQuitTime = 20s;

constexpr auto kProgramClass = "^vellumkit$";
constexpr auto kDocument = "doc.pdf";
/// Windows are found by the program's own titles, and their title bars show those as they stand, but for the
/// viewer's own window, which names the viewer too.
constexpr auto kMainWindow = R"(^doc\.pdf)";
constexpr auto kMainTitle = "doc.pdf — VellumKit";
constexpr auto kTreeWindow = R"(^PDF VellumKit - doc\.pdf$)";
constexpr auto kPreferences = "^PDF VellumKit Preferences$";
constexpr auto kWarning = "^PDFVellumKit$";
constexpr auto kNameEditor = "^PageLayout - Edit Name Value$";
constexpr auto kPreferencesFile = "home/.config/Morvane Solutions/PDFVellumKit.conf";

/// The page is filled with one colour, so that any point of it that shows is a point of the page.
constexpr QRgb kPageColour = qRgb(128, 128, 0);
constexpr auto kPageContent = "0.5 0.5 0 rg 0 0 612 792 re f";
constexpr QRgb kPopupColour = qRgb(191, 191, 255);
/// Of the popup's colour; its text alone takes more than this.
constexpr int kPopupArea = 5000;
/// Drawing may round a colour.
constexpr int kColourTolerance = 8;
/// Where the tree window has its Spanner Tool button: the first on its tool bar.
constexpr QPoint kTreeSpannerButton(14, 14);

/// The test's program lies in the build folder's bin.
QString BuildFolder()
{
    return QDir::cleanPath(QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).dir().filePath(".."));
}

bool IsColour(QRgb pixel, QRgb colour)
{
    return std::abs(qRed(pixel) - qRed(colour)) <= kColourTolerance
           && std::abs(qGreen(pixel) - qGreen(colour)) <= kColourTolerance
           && std::abs(qBlue(pixel) - qBlue(colour)) <= kColourTolerance;
}

/// The points of that colour, in the order of the lines.
std::vector<QPoint> PointsOf(const QImage& screen, QRgb colour)
{
    std::vector<QPoint> points;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (IsColour(screen.pixel(x, y), colour))
                points.emplace_back(x, y);
        }
    }
    return points;
}

class UserSession : public testing::Test {
protected:
    void TearDown() override
    {
        if (HasFailure())
            KeepEvidence();
    }

    /// Each step goes on from where the one before left the desktop; the first that fails ends the test.
    void RunTheSteps()
    {
        using Step = void (UserSession::*)();
        const std::pair<const char*, Step> steps[] = {
            {"install", &UserSession::Install},
            {"start the desktop", &UserSession::StartTheDesktop},
            {"open the document", &UserSession::OpenTheDocument},
            {"open the tree", &UserSession::OpenTheTree},
            {"allow editing", &UserSession::AllowEditing},
            {"change a name", &UserSession::ChangeAName},
            {"point with the Spanner Tool", &UserSession::PointWithTheSpannerTool},
            {"save", &UserSession::Save},
            {"quit", &UserSession::Quit},
            {"check the saved file", &UserSession::CheckTheSavedFile},
            {"start again with the preferences", &UserSession::StartAgainWithThePreferences},
        };
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(name);
            m_step = name;
            (this->*step)();
            if (HasFailure())
                return;
        }
    }

    QString Path(const QString& name) const { return m_folder.filePath(name); }

    void Install()
    {
        const ToolResult install =
            RunFor(kInstallTime, "cmake", {"--install", BuildFolder(), "--prefix", Path("prefix")},
                   QProcessEnvironment::systemEnvironment());
        ASSERT_EQ(install.status, 0) << install.output.toStdString() << install.errors.toStdString();
    }

    void StartTheDesktop()
    {
        m_desktop = std::make_unique<Desktop>(Path("home"), Path("logs"));
        ASSERT_EQ(m_desktop->Start(), QString());
        m_hands.emplace(m_desktop->Environment(), kProgramClass);
    }

    void OpenTheDocument()
    {
        PdfBuilder pdf;
        pdf.AddToCatalog("/PageLayout /SinglePage");
        pdf.AddPage(kPageContent);
        m_original = pdf.Build();
        WriteWholeFile(Path(kDocument), m_original);
        ASSERT_NO_FATAL_FAILURE(StartTheViewer());
        ASSERT_TRUE(Eventually([this] { return !PagePoints().empty(); })) << "the page was not drawn";
    }

    void OpenTheTree()
    {
        ASSERT_TRUE(m_hands->Activate(m_main));
        ASSERT_TRUE(m_hands->OpenMenu({"alt+m"})) << "Morvane Tools";
        ASSERT_TRUE(m_hands->Press({"p"})) << "PDFVellumKit";
        const std::optional<WindowId> tree = m_hands->WaitForWindow(kTreeWindow);
        ASSERT_TRUE(tree) << "the tree window did not open";
        m_tree = *tree;
        ExpectTitle(m_tree, "PDF VellumKit - doc.pdf");
    }

    void AllowEditing()
    {
        ASSERT_TRUE(m_hands->Activate(m_main));
        ASSERT_TRUE(m_hands->OpenMenu({"alt+e"})) << "Edit";
        ASSERT_TRUE(m_hands->OpenMenu({"p"})) << "Preferences";
        ASSERT_TRUE(m_hands->Press({"Return"})) << "PDFVellumkit...";
        ASSERT_TRUE(AnswerIn(kPreferences, {"alt+a"}, "PDF VellumKit Preferences")) << "Allow all operations";
        ASSERT_TRUE(AnswerIn(kWarning, {"alt+y"}, "PDFVellumKit")) << "the warning's Yes";
        ASSERT_TRUE(m_hands->WaitUntilGone(kWarning));
        ASSERT_TRUE(AnswerIn(kPreferences, {"Return"})) << "the preferences' OK";
        ASSERT_TRUE(m_hands->WaitUntilGone(kPreferences));
    }

    void ChangeAName()
    {
        ASSERT_NO_FATAL_FAILURE(OpenTheNameEditor());
        ASSERT_TRUE(m_hands->Press({"ctrl+a"}));
        ASSERT_TRUE(m_hands->Type("TwoColumnLeft"));
        ASSERT_TRUE(m_hands->Press({"Return"}));
        ASSERT_TRUE(m_hands->WaitUntilGone(kNameEditor));
    }

    void PointWithTheSpannerTool()
    {
        ASSERT_TRUE(m_hands->Click(m_tree, kTreeSpannerButton));
        ASSERT_LT(PopupArea(), kPopupArea) << "a popup before the pointer came";
        const std::vector<QPoint> page = PagePoints();
        ASSERT_FALSE(page.empty()) << "no part of the page shows";
        const QPoint middle = page[page.size() / 2];
        // The tool shows the popup when the pointer rests, after it moved over the page.
        ASSERT_TRUE(m_hands->MoveTo(middle - QPoint(5, 5)));
        ASSERT_TRUE(m_hands->MoveTo(middle));
        ASSERT_TRUE(Eventually([this] { return PopupArea() > kPopupArea; })) << "no info popup beside the pointer";
    }

    /// Where the change was made: the viewer's keys work in the plug-in's window too.
    void Save()
    {
        ASSERT_TRUE(m_hands->Activate(m_tree));
        ASSERT_TRUE(m_hands->Press({"ctrl+s"}));
        const auto saved = [this] { return QFileInfo(Path(kDocument)).size() > m_original.size(); };
        ASSERT_TRUE(Eventually(saved)) << "the file did not grow";
    }

    void Quit()
    {
        ASSERT_TRUE(m_hands->Activate(m_main));
        ASSERT_TRUE(m_hands->Press({"ctrl+q"}));
        EXPECT_EQ(m_viewer->WaitForExit(kQuitTime), 0) << "the viewer did not end well";
    }

    void CheckTheSavedFile()
    {
        const QByteArray saved = ReadWholeFile(Path(kDocument));
        EXPECT_TRUE(saved.startsWith(m_original)) << "Save appends to the file's bytes";
        EXPECT_EQ(QpdfComplaints(Path(kDocument)), QByteArray());
        EXPECT_THAT(QpdfObject(Path(kDocument), PdfBuilder::kCatalog).toStdString(),
                    HasSubstr("/PageLayout /TwoColumnLeft"));
    }

    void StartAgainWithThePreferences()
    {
        const QSettings preferences(Path(kPreferencesFile), QSettings::IniFormat);
        EXPECT_EQ(preferences.value("Prefs/AllowAll"), 1);

        ASSERT_NO_FATAL_FAILURE(StartTheViewer());
        ASSERT_NO_FATAL_FAILURE(OpenTheTree());
        // The editor opens only while editing is allowed, and it shows what the file holds now.
        ASSERT_NO_FATAL_FAILURE(OpenTheNameEditor());
        ASSERT_TRUE(m_hands->Press({"ctrl+a", "ctrl+c"}));
        EXPECT_TRUE(Eventually([] { return QGuiApplication::clipboard()->text() == "TwoColumnLeft"; }))
            << "the editor shows " << QGuiApplication::clipboard()->text().toStdString();
        ASSERT_TRUE(m_hands->Press({"Escape"}));
        ASSERT_TRUE(m_hands->WaitUntilGone(kNameEditor));
        ASSERT_NO_FATAL_FAILURE(Quit());
    }

    void StartTheViewer()
    {
        m_viewer = std::make_unique<ChildProcess>(Path("prefix/bin/vellumkit"), QStringList{Path(kDocument)},
                                                  m_desktop->Environment(), Path("logs/viewer.log"));
        ASSERT_TRUE(m_viewer->Started()) << m_viewer->Error().toStdString();
        const std::optional<WindowId> main = m_hands->WaitForWindow(kMainWindow);
        ASSERT_TRUE(main) << "the viewer's window did not show";
        m_main = *main;
        ExpectTitle(m_main, kMainTitle);
    }

    /// Selects the catalog's /PageLayout by typing its start, as a tree lets one, and edits it.
    void OpenTheNameEditor()
    {
        ASSERT_TRUE(m_hands->Activate(m_tree));
        ASSERT_TRUE(m_hands->Press({"Right"})) << "expands the catalog";
        ASSERT_TRUE(m_hands->Type("PageLayout"));
        ASSERT_TRUE(m_hands->OpenMenu({"Menu"})) << "the context menu";
        ASSERT_TRUE(m_hands->Press({"e"})) << "Edit...";
        ASSERT_TRUE(Focus(kNameEditor, "PageLayout - Edit Name Value")) << "no editor for the name";
    }

    /// Gives the keyboard to the window of that title, once it shows: until then, keys would go to another. When the
    /// title bar's text is given, it must be that.
    bool Focus(const QString& title, const QString& shown = {}) const
    {
        const std::optional<WindowId> window = m_hands->WaitForWindow(title);
        if (window && !shown.isEmpty())
            ExpectTitle(*window, shown);
        return window && m_hands->Activate(*window);
    }

    bool AnswerIn(const QString& title, const QStringList& keys, const QString& shown = {}) const
    {
        return Focus(title, shown) && m_hands->Press(keys);
    }

    /// What the window manager shows in the window's title bar.
    void ExpectTitle(const WindowId& window, const QString& shown) const
    {
        EXPECT_EQ(m_hands->TitleOf(window).value_or("(none)").toStdString(), shown.toStdString());
    }

    /// Where the screen shows the page, beside the windows that cover a part of it.
    std::vector<QPoint> PagePoints() const { return PointsOf(m_desktop->Grab(), kPageColour); }
    qsizetype PopupArea() const { return std::ssize(PointsOf(m_desktop->Grab(), kPopupColour)); }

    /// The screen and the programs' logs, in the build folder, named after the step that failed.
    void KeepEvidence() const
    {
        const QDir evidence(BuildFolder() + "/Testing/e2e");
        evidence.mkpath(".");
        const QString name = QString(m_step).replace(' ', '-');
        if (m_desktop != nullptr)
            m_desktop->Grab().save(evidence.filePath(name + ".png"));
        for (const QFileInfo& log : QDir(Path("logs")).entryInfoList(QDir::Files)) {
            QFile::remove(evidence.filePath(log.fileName()));
            QFile::copy(log.filePath(), evidence.filePath(log.fileName()));
        }
        std::cerr << "Failed at \"" << m_step.toStdString() << "\". The screen and the logs are in "
                  << evidence.path().toStdString() << '\n';
    }

    QTemporaryDir m_folder;
    QString m_step;
    QByteArray m_original;
    std::unique_ptr<Desktop> m_desktop;
    std::optional<Hands> m_hands;
    std::unique_ptr<ChildProcess> m_viewer;
    WindowId m_main;
    WindowId m_tree;
};

TEST_F(UserSession, EditsSavesAndKeepsThePreferences)
{
    RunTheSteps();
}

} // namespace
