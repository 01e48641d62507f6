#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/shell/application.h"
#include "support/plug_in_test.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QTest>

namespace {

using ConfirmationBox = PlugInTest;

TEST_F(ConfirmationBox, EnterGivesTheDefaultAnswerAndEscapeTheCautiousOne)
{
    const struct {
        bool yesNo;
        bool defaultYes;
        Qt::Key key;
        DialogResult result;
    } cases[] = {
        {false, false, Qt::Key_Return, IDOK}, {false, true, Qt::Key_Escape, IDCANCEL},
        {true, true, Qt::Key_Return, IDYES},  {true, false, Qt::Key_Return, IDNO},
        {true, true, Qt::Key_Escape, IDNO},
    };
    for (const auto& each : cases) {
        CDlgMsgWithChk box;
        box.m_bYesNo = each.yesNo;
        box.m_bDefaultYes = each.defaultYes;
        dialogs.Expect([&](QDialog& dialog) {
            Press(dialog, "IDC_MSG_CHECK");
            QTest::keyClick(&dialog, each.key);
        });
        EXPECT_EQ(box.DoModal(), each.result);
        EXPECT_TRUE(box.m_bChecked);
    }
}

TEST_F(ConfirmationBox, TheCheckSwitchesOffOneRowWhichThenLetsTheOperationGoOn)
{
    const auto answer = [&](const QString& button, bool switchOff) {
        dialogs.Expect([=](QDialog& box) {
            if (switchOff)
                PressLabel(box, "Don't show this dialog again.");
            PressLabel(box, button);
        });
    };
    answer("NO", true);
    EXPECT_FALSE(AskToContinue(IDS_WARN_UNICODE_TO_ANSI, kStringVariant));

    EXPECT_TRUE(AskToContinue(IDS_WARN_UNICODE_TO_ANSI, kStringVariant, DefaultAnswer::Yes));
    EXPECT_TRUE(AskToContinue(IDS_WARN_UNICODE_TO_ANSI, kStringVariant, DefaultAnswer::No));
    EXPECT_FALSE(AskToReEdit(IDS_WARN_UNICODE_TO_ANSI, kStringVariant));
    EXPECT_FALSE(theApp.IsWarningEnabled(IDS_WARN_UNICODE_TO_ANSI, kStringVariant));

    answer("YES", false);
    EXPECT_TRUE(AskToContinue(IDS_WARN_UNICODE_TO_ANSI));
    EXPECT_TRUE(theApp.IsWarningEnabled(IDS_WARN_UNICODE_TO_ANSI, 0));
}

TEST_F(ConfirmationBox, TheCheckBoxHasAnAccessKeyOfItsOwnBesideYesAndNo)
{
    const struct {
        const char* text;
        const char* key;
    } cases[] = {{"Don't show this dialog again.", "Alt+D"}, {"& more", "Alt+M"}};
    for (const auto& each : cases) {
        CDlgMsgWithChk box;
        box.m_bYesNo = true;
        box.m_strCheckText = each.text;
        dialogs.Expect([&](QDialog& dialog) {
            QStringList keys;
            for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                keys += QKeySequence::mnemonic(button->text()).toString();
            EXPECT_THAT(keys, testing::UnorderedElementsAre(each.key, "Alt+Y", "Alt+N")) << each.text;
            PressLabel(dialog, "NO");
        });
        box.DoModal();
    }
}

} // namespace
