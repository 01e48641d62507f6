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
    Desktop()
    {
        for (const char* const scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }

    ~Desktop() override
    {
        for (const char* const scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    Q_SLOT void Open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }

    QStringList opened;

private:
    static constexpr std::array kSchemes{"http", "https", "mailto"};
};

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
        QWindow* const window = box.windowHandle();
        const QPoint link = Find(box, "productLink").geometry().center();
        const QPoint background(2, 2);
        QTest::mousePress(window, Qt::LeftButton, {}, link);
        QTest::mouseMove(window, background);
        QTest::mouseRelease(window, Qt::LeftButton, {}, background);
        EXPECT_THAT(desktop.opened, testing::IsEmpty());

        QTest::mouseClick(window, Qt::LeftButton, {}, link);
        PressLabel(box, "Send Comments to Morvane Solutions");
        EXPECT_THAT(desktop.opened,
                    testing::ElementsAre(TextOf(box, "productLink"), testing::Truly([](const QString& url) {
                                             return url.startsWith("mailto:")
                                                    && url.endsWith("?subject=PDF%20VellumKit%20Comment");
                                         })));

        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(window, Qt::LeftButton, {}, background);
    });
}

} // namespace

#include "about_test.moc"
