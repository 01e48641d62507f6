/*
 * Opens the about box from its menu command and tries its texts, links and ways of closing.
 * Desktop catches the addresses that the box hands to QDesktopServices, so no outside program
 * starts and the tests can compare what was opened. Mouse states are read from the colors that the
 * link is painted in.
 */
#include "plugin/shell/dlg_about.h"
#include "plugin/shell/dlg_license.h"
#include "support/plug_in_test.h"

#include <QDesktopServices>
#include <QTest>

namespace {

/// Takes the place of the browser and the mail program.
class Desktop : public QObject {
    Q_OBJECT

public:
    // The slot is found by its name at run time, which is why the class needs Q_OBJECT and the moc
    // output at the end.
    Desktop()
    {
        for (const char* const scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }

    // Qt keeps a pointer to the handler, so it has to be taken out before the object goes.
    ~Desktop() override
    {
        for (const char* const scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // Full encoding keeps the %20 in the subject, which the mail test compares.
    Q_SLOT void Open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }

    QStringList opened;

private:
    static constexpr std::array kSchemes{"http", "https", "mailto"};
};

constexpr QColor kAtRest(0, 0, 255);
constexpr QColor kPointedAt(175, 175, 255);
constexpr QColor kPressed(175, 0, 160);

/// Somewhere in the widget as it looks now.
bool Shows(QWidget& widget, QColor color)
{
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The match is exact, so blended pixels at the edges of letters don't count; a single
            // pixel in the full color is enough.
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

class AboutBox : public PlugInTest {
protected:
    void Run(const std::function<void(QDialog&)>& use)
    {
        dialogs.Expect<CDlgAbout>(use);
        bench.MenuItem("MRVN:AboutPDFVellumKitAbout").trigger();
    }

    Desktop desktop;
};

TEST_F(AboutBox, ShowsTheVersionAndTheAgreement)
{
    Run([&](QDialog& box) {
        EXPECT_THAT(TextOf(box, "version").toStdString(), testing::MatchesRegex("PDFVellumKit Ver\\. [0-9.]+"));
        EXPECT_TRUE(TextOf(box, "legalNotice").contains(u'©'));
        // Queued from inside the outer box, because pressing License opens the viewer on top of
        // it.
        dialogs.Expect<CDlgLicense>([](QDialog& viewer) {
            EXPECT_TRUE(TextOf(viewer, "IDC_AGREEMENT_TEXT").contains("Affero"));
            PressLabel(viewer, "Close");
        });
        PressLabel(box, "License");
        PressLabel(box, "OK");
    });
}

TEST_F(AboutBox, ALinkOpensWhenReleasedOverItAndTheBackgroundCloses)
{
    Run([&](QDialog& box) {
        // Events are sent to the window so that Qt finds the widget under the pointer itself and
        // keeps sending to the pressed one when the pointer leaves it.
        QWindow* const window = box.windowHandle();
        const QPoint link = Find(box, "productLink").geometry().center();
        const QPoint background(2, 2);
        QWidget& linkButton = Find(box, "productLink");
        QTest::mousePress(window, Qt::LeftButton, {}, link);
        EXPECT_TRUE(Shows(linkButton, kPressed));
        // Leaving with the button held changes the color, and letting go out there must open
        // nothing.
        QTest::mouseMove(window, background);
        EXPECT_TRUE(Shows(linkButton, kPointedAt));
        QTest::mouseRelease(window, Qt::LeftButton, {}, background);
        EXPECT_TRUE(Shows(linkButton, kAtRest));
        EXPECT_THAT(desktop.opened, testing::IsEmpty());

        QTest::mouseClick(window, Qt::LeftButton, {}, link);
        PressLabel(box, "Send Comments to Morvane Solutions");
        EXPECT_THAT(desktop.opened,
                    testing::ElementsAre(TextOf(box, "productLink"), testing::Truly([](const QString& url) {
                                             return url.startsWith("mailto:")
                                                    && url.endsWith("?subject=PDF%20VellumKit%20Comment");
                                         })));

        // Opening links leaves the box up. No button is pressed after this, so the click on the
        // background has to close it.
        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(window, Qt::LeftButton, {}, background);
    });
}

} // namespace

#include "about_test.moc"
