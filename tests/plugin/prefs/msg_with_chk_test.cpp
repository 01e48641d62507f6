/*
 * Drives the confirmation box and the helpers that ask through it. The answer to a box is queued
 * with the dialog driver before the call that opens it, because that call returns only once the
 * box is closed. The tests fix three things for each warning: which button is the default, what
 * Enter and Escape give, and what a warning answers after it has been switched off. A warning is
 * identified by its id together with a variant, and the two are switched as one pair.
 */
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "plugin/shell/application.h"
#include "support/plug_in_test.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

using ConfirmationBox = PlugInTest;

TEST_F(ConfirmationBox, EnterGivesTheDefaultAnswerAndEscapeTheCautiousOne)
{
    // Escape gives IDCANCEL in an OK box and IDNO in a Yes/No box, even where Yes is the default.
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
            // The key goes to the dialog and not to a button, so it is QDialog that turns Return
            // into a click on the default button.
            QTest::keyClick(&dialog, each.key);
        });
        EXPECT_EQ(box.DoModal(), each.result);
        // The check is reported back with each answer, the cancelling ones included.
        EXPECT_TRUE(box.m_bChecked);
    }
}

/// Each warning asked the way that its callers ask it: the focused button is the default one, Enter answers
/// it, and switched off the warning answers at once as that default would.
TEST_F(ConfirmationBox, EachWarningHasItsOwnDefaultAnswer)
{
    // Names the function through which callers raise the warning: ShowWarning, AskToContinue or
    // AskToReEdit. Only Ok has a single button.
    enum class Asked { Ok, Continue, ReEdit };
    const struct {
        StringId id;
        int variant;
        Asked asked;
        bool defaultYes;
    } rows[] = {
        {IDS_WARN_EDIT_INDIRECT, 0, Asked::Continue, true},
        {IDS_WARN_EMPTY_OBJECT_NAME, 0, Asked::ReEdit, false},
        {IDS_WARN_EMPTY_NAME_VALUE, 0, Asked::ReEdit, false},
        {IDS_WARN_EMPTY_NAME_VALUE, kEditVariant, Asked::ReEdit, false},
        {IDS_WARN_DATA_TOO_LARGE, 0, Asked::Ok, false},
        {IDS_WARN_DATA_TOO_LARGE_EDIT, 0, Asked::Ok, false},
        {IDS_WARN_STREAM_EDIT, 0, Asked::Continue, false},
        {IDS_WARN_NON_PRINTABLE, 0, Asked::Continue, true},
        {IDS_WARN_UNICODE_CHAR_LOSS, 0, Asked::Continue, true},
        {IDS_WARN_UNICODE_TO_ANSI_EDITOR, 0, Asked::Continue, false},
        {IDS_WARN_CHANGE_FILTERS, 0, Asked::Continue, true},
        {IDS_WARN_UNICODE_CHAR_LOSS, kStringVariant, Asked::Continue, true},
        {IDS_WARN_UNICODE_TO_ANSI_EDITOR, kStringVariant, Asked::Continue, false},
        {IDS_WARN_UNICODE_TO_ANSI, 0, Asked::Continue, true},
        {IDS_WARN_DATA_WAY_TOO_LARGE, 0, Asked::Ok, false},
        {IDS_WARN_UNICODE_TO_ANSI, kStringVariant, Asked::Continue, false},
    };
    // A warning added to the program without a row here stops the build.
    static_assert(std::size(rows) == g_warningCount);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << '/' << row.variant);
        const bool yesNo = row.asked != Asked::Ok;
        const QString expectedButton = !yesNo ? "OK" : row.defaultYes ? "YES" : "NO";
        const DialogResult expectedAnswer = !yesNo ? IDOK : row.defaultYes ? IDYES : IDNO;

        // Stays empty if the box does not finish, so the comparison after the call also fails when
        // no box was shown.
        std::optional<int> answer;
        dialogs.Expect<CDlgMsgWithChk>([&](QDialog& box) {
            QObject::connect(&box, &QDialog::finished, [&](int result) { answer = result; });
            auto* const focused = qobject_cast<QPushButton*>(box.focusWidget());
            ASSERT_NE(focused, nullptr);
            // Button texts carry an ampersand for their access key, which has to go before the
            // comparison.
            EXPECT_EQ(focused->text().remove('&'), expectedButton);
            EXPECT_TRUE(focused->isDefault());
            QTest::keyClick(focused, Qt::Key_Return);
        });
        switch (row.asked) {
        case Asked::Ok: ShowWarning(row.id, row.variant); break;
        // With the warning on, both helpers return true for Yes and false for No, so Enter makes
        // them return the row's default.
        case Asked::Continue: EXPECT_EQ(AskToContinue(row.id, row.variant), row.defaultYes); break;
        case Asked::ReEdit: EXPECT_EQ(AskToReEdit(row.id, row.variant), row.defaultYes); break;
        }
        EXPECT_EQ(answer, expectedAnswer);
        // Enter was pressed without the check, so the warning must still be on.
        EXPECT_TRUE(theApp.IsWarningEnabled(row.id, row.variant));

        theApp.SetWarningEnabled(row.id, row.variant, false);
        // No dialog is expected here: DoModal has to return without showing one. The box is not
        // told its default, so the answer must follow from the id and variant: IDOK where the
        // default is Yes, otherwise IDCANCEL, also for a box with only an OK button.
        CDlgMsgWithChk box;
        box.m_nWarningID = row.id;
        box.m_nWarningVariant = row.variant;
        box.m_bYesNo = yesNo;
        EXPECT_EQ(box.DoModal(), row.defaultYes ? IDOK : IDCANCEL);
    }
}

TEST_F(ConfirmationBox, TheCheckSwitchesOffOneRowWhichThenLetsTheOperationGoOn)
{
    // The inner lambda copies the button and the flag because it runs later, when this call and
    // its arguments are gone.
    const auto answer = [&](const QString& button, bool switchOff) {
        dialogs.Expect([=](QDialog& box) {
            if (switchOff)
                PressLabel(box, "Don't show this dialog again.");
            PressLabel(box, button);
        });
    };
    answer("NO", true);
    EXPECT_FALSE(AskToContinue(IDS_WARN_UNICODE_TO_ANSI, kStringVariant));

    // This row defaults to No, yet once it is off AskToContinue says true and AskToReEdit says
    // false. Both mean that the operation goes on, whatever was answered when the warning was
    // switched off.
    EXPECT_TRUE(AskToContinue(IDS_WARN_UNICODE_TO_ANSI, kStringVariant));
    EXPECT_FALSE(AskToReEdit(IDS_WARN_UNICODE_TO_ANSI, kStringVariant));
    EXPECT_FALSE(theApp.IsWarningEnabled(IDS_WARN_UNICODE_TO_ANSI, kStringVariant));

    // The same id with variant 0 still asks, since only the string variant was switched off.
    answer("YES", false);
    EXPECT_TRUE(AskToContinue(IDS_WARN_UNICODE_TO_ANSI));
    EXPECT_TRUE(theApp.IsWarningEnabled(IDS_WARN_UNICODE_TO_ANSI, 0));
}

TEST_F(ConfirmationBox, TheCheckBoxHasAnAccessKeyOfItsOwnBesideYesAndNo)
{
    // In the second text the ampersand stands before a space and marks no usable letter, so the
    // key has to come from the first letter, M.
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
            // Check boxes are QAbstractButtons too, so the list has three entries. A button
            // without a key would add an empty string and fail the match.
            for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                keys += QKeySequence::mnemonic(button->text()).toString();
            EXPECT_THAT(keys, testing::UnorderedElementsAre(each.key, "Alt+Y", "Alt+N")) << each.text;
            PressLabel(dialog, "NO");
        });
        box.DoModal();
    }
}

} // namespace
