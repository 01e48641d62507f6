/*
 * Edits single PDF values through their dialogs and compares what is stored afterwards with what
 * was typed. A test opens a small array or dictionary, reaches a child of the root node by key or
 * index, and lets a queued callback work the dialog that the child's Edit opens. The result is
 * checked three ways: by what Edit returns, by the modified state of the document, and by the
 * saved file. Since the dialogs are modal, each expected dialog or warning has to be queued before
 * the action that raises it.
 */
#include "editing_test.h"
#include "plugin/editors/dlg_edit_cos_obj_simple.h"
#include "plugin/editors/dlg_set_array_index.h"
#include "plugin/shell/application.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class ValueEditing : public EditingTest {
protected:
    /// The step does not press OK.
    bool Edit(const QString& key, const std::function<void(QDialog&)>& step)
    {
        // OK is pressed after the step has returned, so a step may end by queuing a warning that
        // this press will raise.
        dialogs.Expect([&](QDialog& dialog) {
            step(dialog);
            PressOk(dialog);
        });
        return node->GetChild(key)->Edit();
    }

    bool Type(const QString& key, const QString& text)
    {
        return Edit(key, [&](QDialog& dialog) { SetText(dialog, "IDC_VALUE", text); });
    }

    bool TypeInFront(const QString& key, const QString& text)
    {
        // Real key strokes go in at the cursor and leave the old text behind them, where SetText
        // would replace it all.
        return Edit(key, [&](QDialog& dialog) { QTest::keyClicks(&Find(dialog, "IDC_STRING"), text); });
    }
};

TEST_F(ValueEditing, StoresWhatWasTyped)
{
    // Hexadecimal is read as a 32-bit pattern, so 0xFFFFFFFF becomes -1. Of "1-2" only the 1 is
    // kept, 1.1234567 is rounded to 1.12346, and a name gets one byte per character, with é, the
    // space and € escaped as #e9, #20 and #80.
    const struct {
        QByteArray old;
        QString typed;
        QByteArray stored;
    } cases[] = {
        {"1", " 42 ", "42"},
        {"1", "0x10", "16"},
        {"1", "0xFFFFFFFF", "-1"},
        {"1", "1-2", "1"},
        {"1", "-2147483648", "-2147483648"},
        {"0.5", "1.1234567", "1.12346"},
        {"0.5", "-1.500000", "-1.5"},
        {"0.5", ".25", "0.25"},
        {"/Old", "Café €", "/Caf#e9#20#80"},
    };
    QByteArray before;
    QByteArray after;
    // All the cases become elements of one array, in order, so that the index of a case is also
    // its key and a single save checks them all.
    for (const auto& [old, typed, stored] : cases) {
        before += old + ' ';
        after += stored + ' ';
    }
    Open("[ " + before + ']');
    for (int i = 0; const auto& each : cases)
        EXPECT_TRUE(Type(QString("[%1]").arg(i++), each.typed)) << each.typed.toStdString();

    EXPECT_TRUE(IsModified());
    EXPECT_EQ(node->GetChild("[0]")->GetValueText(), "42");
    EXPECT_EQ(Saved(), "[ " + after + ']');
}

TEST_F(ValueEditing, RefusesWhatCannotBeStoredAsTyped)
{
    // The rows probe the limits: 2147483648 is one more than a signed 32-bit integer can hold,
    // 0x123456789 has nine digits, and 32767.1 is just over the largest fixed number. The 400
    // nines are too many even for a double, and still have to be told as an overflow, not as a bad
    // format.
    const std::array<QString, 3> cases[] = {
        {"Int", "", "Please Enter a Number"},
        {"Int", "zz", "Bad Integer Format"},
        {"Int", "2147483648", "Bad Integer Format"},
        {"Int", "0x", "Bad Integer Format"},
        {"Int", "0x123456789", "Maximum 8 hex digits"},
        {"Real", "1,5", "Bad Fixed Format"},
        {"Real", "nan", "Bad Fixed Format"},
        {"Real", "32767.1", "Fixed Overflow:\r\nMax = 32767.000000"},
        {"Real", QString(400, '9'), "Fixed Overflow"},
        {"Real", "-40000", "Fixed Negitive Overflow:\r\nMax = -32768.000000"},
        {"Name", "a\tb", "Name cannot contain tab, linefeed, or carriage returns."},
        {"Name", "aЖ", "Name cannot contain the character Ж (U+0416)."},
    };
    Open("<< /Int 1 /Real 0.5 /Name /N >>");
    for (const auto& refused : cases) {
        dialogs.Expect<CDlgEditCosObjSimple>([&](QDialog& dialog) {
            ExpectRefusal(dialog, "IDC_VALUE", refused[1], refused[2]);
            // A refusal keeps the dialog open, so it has to be cancelled before Edit can return.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_FALSE(node->GetChild(refused[0])->Edit());
    }
    EXPECT_FALSE(IsModified());
}

TEST_F(ValueEditing, AnUntouchedValueIsNotRewritten)
{
    // Values that would be harmed if the field were stored back. With the five decimals that /One
    // is shown with, 0.0000012 would turn into zero, and 5000000000 does not fit in 32 bits. OK
    // therefore has to store nothing unless the user changed something.
    Open("<< /Fine 0.0000012 /Big 100000.5 /One 1.0 /Huge 5000000000 /Int 255 /Text (a\\rb) >>");
    for (const char* key : {"Fine", "Big", "Huge", "Text"})
        EXPECT_FALSE(Edit(key, [](QDialog&) {})) << key;
    Edit("One", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "One - Edit Fixed Value");
        EXPECT_EQ(TextOf(dialog, "IDC_VALUE"), " 1.00000");
    });
    Edit("Int", [](QDialog& dialog) {
        Press(dialog, "IDC_OPTION");
        EXPECT_EQ(TextOf(dialog, "IDC_VALUE"), "0xff");
    });

    // The choice of hexadecimal stays with the node and changes how the tree shows the number, yet
    // it does not count as a change to the document.
    EXPECT_EQ(node->GetChild("Int")->GetValueText(), "0x00FF");
    EXPECT_FALSE(IsModified());
}

TEST_F(ValueEditing, HexadecimalCheckPointsAtWhatItCannotConvert)
{
    Open("[ 1 ]");
    Edit("[0]", [&](QDialog& dialog) {
        SetText(dialog, "IDC_VALUE", "zz");
        dialogs.ExpectMessage("Bad Integer Format");
        Press(dialog, "IDC_OPTION");
        // The check box goes back to unchecked, because "zz" has no value to convert.
        EXPECT_FALSE(Find<QCheckBox>(dialog, "IDC_OPTION").isChecked());

        ExpectRefusal(dialog, "IDC_VALUE", "0x1g2", "Invalid Hexadecimal Digit");
        EXPECT_EQ(Find<QLineEdit>(dialog, "IDC_VALUE").selectedText(), "g");

        // The decimal 32 is converted when the box is checked. Had the digits merely been taken as
        // hexadecimal, 50 would be saved.
        SetText(dialog, "IDC_VALUE", "32");
        Press(dialog, "IDC_OPTION");
    });
    EXPECT_EQ(Saved(), "[ 32 ]");
}

TEST_F(ValueEditing, AnIndirectValueIsReplacedForThisEntryOnly)
{
    // Both elements refer to one object. Editing the second gives it a new object, and the first
    // still reads false from the old one.
    const int shared = pdf.Add("false");
    Open("[ " + Ref(shared) + ' ' + Ref(shared) + " ]");
    EXPECT_TRUE(Edit("[1]", [](QDialog& dialog) { PressLabel(dialog, "FALSE"); }));

    const int added = Cos::ObjectNumber(node->GetChild("[1]")->GetCosObj());
    EXPECT_EQ(Saved(), "[ " + Ref(shared) + ' ' + Ref(added) + " ]");
    EXPECT_EQ(QpdfObject(Save(), shared), "false");
    EXPECT_EQ(QpdfObject(Save(), added), "true");
}

TEST_F(ValueEditing, EveryByteOfAStringSurvivesAnEdit)
{
    // The pair is added in front because the loop never puts 13 directly before 10, and a text
    // field could easily turn the two into one line end.
    QByteArray bytes = "\r\n";
    QByteArray escaped = "\\r\\n";
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
        // Each byte is written as three octal digits, so 10 becomes \012 and brackets or
        // backslashes need no special care.
        escaped += '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
    }
    Open("[ (" + escaped + ") ]");
    EXPECT_TRUE(TypeInFront("[0]", "x"));
    // 78 is the typed x; the 258 bytes after it have to be unchanged.
    EXPECT_EQ(Saved(), "[ <78" + bytes.toHex() + "> ]");
}

TEST_F(ValueEditing, AUnicodeStringKeepsItsLanguageAndAsksFirst)
{
    // After the byte order mark, the first two strings have a language code between two escape
    // characters, deCH and de. The typed x has to land behind the code, not in front of it.
    Open(R"([ (\376\377\000\033deCH\000\033\000A) (\376\377\000\033de\000\033\000A) (\376\377\004\026) ])");
    EXPECT_TRUE(TypeInFront("[0]", "x"));
    EXPECT_TRUE(TypeInFront("[1]", "x"));

    // U+0416 is what brings the question up; the first two strings, with plain letters, raised
    // none. NO means that the editor does not open at all.
    ExpectWarning("Unicode Data May Contain Characters", "NO");
    EXPECT_FALSE(node->GetChild("[2]")->Edit());
    theApp.SetWarningEnabled(IDS_WARN_UNICODE_CHAR_LOSS, kStringVariant, false);
    EXPECT_TRUE(TypeInFront("[2]", "x"));

    EXPECT_EQ(Saved(), "[ <feff001b64654348001b00780041> <feff001b6465001b00780041> <feff00780416> ]");
}

TEST_F(ValueEditing, WarnsBeforeCharactersAreLost)
{
    Open(R"([ (a) (\376\377\000A) ])");
    Edit("[0]", [&](QDialog& dialog) {
        SetText(dialog, "IDC_STRING", "Ж");
        ExpectWarning("converted to ANSI", "NO");
        PressOk(dialog);
        // After NO the dialog is still open with its text. Switching to Unicode lets the OK that
        // follows store Ж without a loss.
        Press(dialog, "IDC_OPTION");
    });
    Edit("[1]", [&](QDialog& dialog) {
        Press(dialog, "IDC_OPTION");
        // Switching the other way raises nothing by itself; the warning comes with the OK that
        // Edit presses after this step.
        ExpectWarning("converted to ANSI", "YES");
    });
    EXPECT_EQ(Saved(), "[ <feff0416> (A) ]");
}

TEST_F(ValueEditing, AStringThatTheFileWritesInHexadecimalIsEditedAsItsDump)
{
    Open("[ <feff0416> <414243> ]");
    Edit("[0]", [&](QDialog& dialog) {
        EXPECT_TRUE(TextOf(dialog, "IDC_STRING").contains("> 0416"));
        // The offset in angle brackets is not data and is skipped, so the first bad digit is the
        // x, which gets selected.
        ExpectRefusal(dialog, "IDC_STRING", "<0x0> 0416\n04x7", "Invalid Hexadecimal Digit");
        EXPECT_EQ(Find<QPlainTextEdit>(dialog).textCursor().selectedText(), "x");
        // Three bytes cannot be split into characters of two.
        ExpectRefusal(dialog, "IDC_STRING", "0416 04", "Need 2 bytes per Unicode Character");
        SetText(dialog, "IDC_STRING", "<0x0> 0416\n0417");
    });
    Edit("[1]", [&](QDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, "IDC_STRING").simplified(), "<0x0> 414243");
        SetText(dialog, "IDC_STRING", "<0x0> 41424344");
    });
    EXPECT_TRUE(node->GetChild("[0]")->IsHexMode());
    EXPECT_EQ(Saved(), "[ <feff04160417> (ABCD) ]");
    // The dump above gives printable text in round brackets whatever the file has, so the raw
    // bytes are searched to see that hexadecimal was kept.
    EXPECT_TRUE(ReadWholeFile(Save()).contains("<41424344>"));
}

TEST_F(ValueEditing, AnEmptyNameIsAskedAboutUnlessThatIsSwitchedOff)
{
    Open("[ /A ]");
    EXPECT_TRUE(Edit("[0]", [&](QDialog& dialog) {
        SetText(dialog, "IDC_VALUE", "");
        ExpectWarning("Name Value is Empty.", "YES");
        // This OK only raises the question, and the dialog stays open. With the warning then
        // switched off, the OK that Edit presses stores the empty name unasked.
        PressOk(dialog);
        theApp.SetWarningEnabled(IDS_WARN_EMPTY_NAME_VALUE, kEditVariant, false);
    }));
    EXPECT_EQ(Saved(), "[ / ]");
}

TEST_F(ValueEditing, AnnotationFlagsKeepTheBitsThatHaveNoBox)
{
    Open("<< /Type /Annot /Subtype /Text /Rect [ 0 0 1 1 ] /F 4 >>");
    EXPECT_FALSE(Edit("F", [](QDialog& dialog) { EXPECT_EQ(TextOf(dialog, "IDC_VALUE"), "004"); }));
    EXPECT_TRUE(Edit("F", [](QDialog& dialog) {
        // 302 is 0x200 + 0x100 + 0x002. Clearing Hidden and setting Locked gives 0x380, which is
        // 896 in the file; 0x200 is the bit without a box that has to last.
        SetText(dialog, "IDC_VALUE", "302");
        EXPECT_TRUE(Find<QCheckBox>(dialog, "IDC_FLAG_TOGGLE_NO_VIEW").isChecked());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "IDC_FLAG_PRINTABLE").isChecked());
        PressLabel(dialog, "(0x02) Hidden");
        PressLabel(dialog, "(0x80) Locked");
        EXPECT_EQ(TextOf(dialog, "IDC_VALUE"), "380");
        EXPECT_THAT(MissingAccessKeys(dialog), testing::IsEmpty());
    }));
    EXPECT_TRUE(Saved().contains("/F 896 "));
}

TEST_F(ValueEditing, TheEndOfAnArrayCannotBeReplaced)
{
    CDlgSetArrayIndex index;
    index.m_nCount = 2;
    // One object serves both rounds. The second starts with index 1 and replacing left over from
    // the first, and still has to open at the end of the array with Replace disabled.
    for (const bool backToEnd : {false, true}) {
        dialogs.Expect([&](QDialog& dialog) {
            EXPECT_FALSE(Find(dialog, "IDC_REPLACE").isEnabled());
            Choose(dialog, "IDC_INDEX", "1");
            Press(dialog, "IDC_REPLACE");
            if (backToEnd)
                Choose(dialog, "IDC_INDEX", "EOL");
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        ASSERT_EQ(index.DoModal(), IDOK);
        // With two elements the end is index 2. Going back there has to drop the replacement that
        // was already ticked.
        EXPECT_EQ(index.m_nIndex, backToEnd ? 2 : 1);
        EXPECT_EQ(index.m_bReplace, !backToEnd);
    }
}

} // namespace
