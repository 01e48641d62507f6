/*
 * Drives the dialog that adds an entry to a dictionary or an element to an array, then compares
 * the node and the saved file with what was typed. Open builds a document around one container and
 * keeps the node that shows it. The steps for a dialog, and the answers to the questions it
 * raises, are queued before the call or key press that brings them up, since node->AddEntry()
 * returns only when the dialog is done with. Saved() writes the file and gives the container as
 * qpdf prints it, so a wrong value can't hide behind the node's own display.
 */
#include "editing_test.h"
#include "plugin/model/container_nodes.h"
#include "plugin/shell/application.h"

#include <QComboBox>

namespace {

enum class Placing : bool { Insert, Replace };

class AddEntry : public EditingTest {
protected:
    /// An integer, into the array at that position.
    void AddElement(const QString& value, const QString& position, Placing placing)
    {
        // The step holds references to this method's parameters, which is sound only because
        // AddEntry() below runs it before the method returns.
        dialogs.Expect([&](QDialog& dialog) {
            // Replace is disabled until a position has been chosen, so the press has to come after
            // IDC_INDEX is set.
            EXPECT_FALSE(Find(dialog, "IDC_REPLACE").isEnabled());
            Choose(dialog, "IDC_TYPE", "integer");
            SetText(dialog, "IDC_VALUE", value);
            Choose(dialog, "IDC_INDEX", position);
            if (placing == Placing::Replace)
                Press(dialog, "IDC_REPLACE");
            PressOk(dialog);
        });
        EXPECT_TRUE(node->AddEntry());
    }
};

// Makes a step for Add. The closure copies its arguments, so it doesn't depend on the caller's
// temporaries. The check boxes are pressed before the text is set, so the text is entered with the
// options already in force.
auto Typing(const QString& field, const QString& text, const QStringList& checks = {})
{
    return [=](QDialog& dialog) {
        for (const QString& check : checks)
            Press(dialog, check);
        SetText(dialog, field, text);
    };
}

// The values differ between input and file on purpose: hexadecimal 1F is saved as 31, a blank in a
// name becomes #20, and an array of "2" holds two nulls. The euro sign shows two encodings, as it
// becomes byte A0 in a string (PDFDocEncoding) but 80 in a stream (the ANSI code page).
TEST_F(AddEntry, MakesEveryKindOfObject)
{
    Open("<< >>");
    Add("A", "integer", Typing("IDC_VALUE", "1F", {"IDC_HEXADECIMAL"}));
    Add("B", "fixed", Typing("IDC_VALUE", " -2.25"));
    Add("C", "boolean", [](QDialog& dialog) { Press(dialog, "IDC_BOOLEAN"); });
    Add("D", "name", Typing("IDC_VALUE", "a b"));
    Add("E", "string", Typing("IDC_DATA", "€"));
    Add("F", "string", Typing("IDC_DATA", "Ж", {"IDC_UNICODE"}));
    Add("G", "string", Typing("IDC_DATA", "48 65 6C", {"IDC_HEXADECIMAL"}));
    Add("H", "dictionary");
    Add("I", "array", Typing("IDC_VALUE", "2"));
    Add("J", "integer", Typing("IDC_VALUE", "7", {"IDC_INDIRECT"}));
    Add("K", "stream", Typing("IDC_DATA", "€"));
    Add("L", "null");

    EXPECT_EQ(node->GetChildCount(), 12);
    EXPECT_EQ(node->GetChild("A")->GetValueText(), "0x001F");
    EXPECT_TRUE(node->GetChild("G")->IsHexMode());
    const int integer = Cos::ObjectNumber(node->GetChild("J")->GetCosObj());
    const int stream = Cos::ObjectNumber(node->GetChild("K")->GetCosObj());
    // Only the start is compared, which leaves out the null entry L at the end; the child count of
    // 12 above covers it.
    EXPECT_THAT(Saved().toStdString(),
                testing::StartsWith("<< /A 31 /B -2.25 /C true /D /a#20b /E <a0> /F <feff0416> /G (Hel) /H << >> "
                                    "/I [ null null ] /J "
                                    + (Ref(integer) + " /K " + Ref(stream)).toStdString()));
    EXPECT_EQ(QpdfObject(Save(), integer), "7");
    EXPECT_EQ(QpdfDecodedStream(Save(), stream), "\x80");
}

TEST_F(AddEntry, RefusalsKeepTheDialogAndLeaveTheDocumentAlone)
{
    // 4294967297 is 2^32 + 1 and would wrap round to 1 in 32 bits, and 40000 is beyond the 32767
    // that a 16.16 fixed number can hold. The emoji is two UTF-16 units, yet the message must give
    // one code point. The name cases stand last, because a refused text stays in its field and
    // would spoil the name for later cases.
    const std::array<QString, 4> cases[] = {
        {"integer", "IDC_VALUE", "12a", "Invalid Integer Format"},
        {"integer", "IDC_VALUE", "4294967297", "Invalid Integer Format"},
        {"fixed", "IDC_VALUE", "1e3", "Invalid Fixed Format"},
        {"fixed", "IDC_VALUE", "40000", "Fixed Overflow"},
        {"name", "IDC_VALUE", "Ж", "Name cannot contain the character"},
        {"array", "IDC_VALUE", "99999999999", "Too Many Entries"},
        {"Object Reference", "IDC_VALUE", "0", "Object ID# Cannot be 0"},
        {"Object Reference", "IDC_VALUE", "x", "Invalid Object ID# Format"},
        {"null", "IDC_NAME", "a\nb", "Name cannot contain tab, linefeed, or cariage returns."},
        {"null", "IDC_NAME", "😀", "Name cannot contain the character 😀 (U+1F600)."},
    };
    Open("<< >>");
    dialogs.Expect<DlgCreateCosObj>([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Subject - Add Dictionary Entry");
        SetText(dialog, "IDC_NAME", "Key");
        Choose(dialog, "IDC_TYPE", "string");
        SetText(dialog, "IDC_DATA", "Ж");
        // Without IDC_UNICODE the Cyrillic letter would be lost, so OK asks first. NO must leave
        // the dialog open, as the cases below go on in the same one.
        ExpectWarning("converted to ANSI", "NO");
        PressOk(dialog);
        for (const auto& [type, field, text, message] : cases) {
            Choose(dialog, "IDC_TYPE", type);
            ExpectRefusal(dialog, field, text, message);
        }
        PressCancel(dialog);
    });
    EXPECT_FALSE(node->AddEntry());
    EXPECT_FALSE(IsModified());
}

TEST_F(AddEntry, AReferenceLeavesItsTargetAlone)
{
    // An empty container is what a new one would be given placeholders in.
    const std::pair<int, QByteArray> targets[] = {
        {pdf.Add("[ 1 2 ]"), "[ 1 2 ]"}, {pdf.Add("[]"), "[ ]"}, {pdf.Add("<< >>"), "<< >>"}};
    Open("<< >>");
    dialogs.Expect([](QDialog& dialog) {
        Choose(dialog, "IDC_TYPE", "Object Reference");
        SetText(dialog, "IDC_NAME", "To");
        // The document has far fewer objects than 999. The step after the message sets the value
        // alone, so the type and the name typed here must still be there.
        SetText(dialog, "IDC_VALUE", "999");
        PressOk(dialog);
    });
    dialogs.ExpectMessage("Not a valid Object#");
    dialogs.Expect([&](QDialog& dialog) {
        EXPECT_FALSE(IsModified());
        // An object number may be typed in hexadecimal too, object 10 as 0xa for example.
        SetText(dialog, "IDC_VALUE", "0x" + QString::number(targets[0].first, 16));
        PressOk(dialog);
    });
    EXPECT_TRUE(node->AddEntry());
    Add("ToArray", "Object Reference", Typing("IDC_VALUE", QString::number(targets[1].first)));
    Add("ToDict", "Object Reference", Typing("IDC_VALUE", QString::number(targets[2].first)));

    // The entries must hold the very numbers typed, which shows that they point to the existing
    // objects and not to copies.
    EXPECT_EQ(Saved(), "<< /To " + Ref(targets[0].first) + " /ToArray " + Ref(targets[1].first) + " /ToDict "
                           + Ref(targets[2].first) + " >>");
    for (const auto& [target, text] : targets)
        EXPECT_EQ(QpdfObject(Save(), target), text);
    // qpdf does not show a dictionary's nulls.
    EXPECT_EQ(node->GetChild("ToDict")->GetShortValue(), "0 Entries");
}

TEST_F(AddEntry, AsksBeforeItReplacesAnEntry)
{
    Open("<< /A 1 /B 2 /C null >>");
    dialogs.Expect([](QDialog& dialog) {
        Choose(dialog, "IDC_TYPE", "name");
        SetText(dialog, "IDC_NAME", "B");
        SetText(dialog, "IDC_VALUE", "New");
        PressOk(dialog);
    });
    // After No, the next step changes only the name from B to A, so the type and the value "New"
    // have to survive the question. B therefore keeps its 2 and A becomes /New.
    dialogs.ExpectMessage("Entry Name Already exist in Dictionary", QMessageBox::No);
    dialogs.Expect([](QDialog& dialog) {
        SetText(dialog, "IDC_NAME", "A");
        PressOk(dialog);
    });
    dialogs.ExpectMessage("Entry Name Already exist in Dictionary", QMessageBox::Yes);
    EXPECT_TRUE(node->AddEntry());
    // No question is queued here although C exists: a null entry counts as absent in PDF, so
    // nothing is lost. An integer with no text typed is saved as 0.
    Add("C", "integer");

    ASSERT_EQ(node->GetChildCount(), 3);
    // A replaced entry keeps its place among the children and adds no second row.
    EXPECT_EQ(node->GetChildAt(0)->GetValueText(), "New");
    EXPECT_EQ(Saved(), "<< /A /New /B 2 /C 0 >>");
}

TEST_F(AddEntry, EmptyNamesAreAskedAboutUnlessThatIsSwitchedOff)
{
    Open("<< >>");
    // One OK raises both questions: NO to the first lets the second come, and YES to that leaves
    // the dialog open. Add then presses OK again, and with both warnings switched off that press
    // must go through unasked.
    Add("", "name", [&](QDialog& dialog) {
        ExpectWarning("Name Value is Empty.", "NO");
        ExpectWarning("Object Name is Empty!", "YES");
        PressOk(dialog);
        theApp.SetWarningEnabled(IDS_WARN_EMPTY_NAME_VALUE, 0, false);
        theApp.SetWarningEnabled(IDS_WARN_EMPTY_OBJECT_NAME, 0, false);
    });
    // The first slash is the empty key, the second the empty name that is its value.
    EXPECT_EQ(Saved(), "<< / / >>");
}

TEST_F(AddEntry, AppendsInsertsAndReplacesElements)
{
    // The array goes from [ 1 2 ] to [ 1 2 3 ] at EOL, to [ 4 1 2 3 ] by the insertion before [0],
    // and to [ 4 1 5 3 ] by the replacement at [2]. The children must be renumbered along the way,
    // which is why their names are compared as well as their values.
    Open("[ 1 2 ]");
    AddElement("3", "EOL", Placing::Insert);
    AddElement("4", "[0]", Placing::Insert);
    AddElement("5", "[2]", Placing::Replace);

    QStringList shown;
    for (const CPDFNodeCos* child : node->Children())
        shown += child->GetName() + child->GetValueText();
    EXPECT_EQ(shown.join(' '), "[0]4 [1]1 [2]5 [3]3");
    EXPECT_EQ(Saved(), "[ 4 1 5 3 ]");
}

TEST_F(AddEntry, TabGoesToThePlaceAndTheValueBeforeTheOptions)
{
    const std::pair<QString, QStringList> cases[] = {
        {"integer", {"IDC_TYPE", "IDC_NAME", "IDC_VALUE", "IDC_HEXADECIMAL", "IDC_INDIRECT", "OK", "Cancel"}},
        {"stream",
         {"IDC_TYPE", "IDC_NAME", "IDC_DATA", "IDC_HEXADECIMAL", "IDC_UNICODE", "IDC_ADVANCED", "OK", "Cancel"}},
    };
    Open("<< >>");
    dialogs.Expect<DlgCreateCosObj>([&](QDialog& dialog) {
        for (const auto& [type, order] : cases) {
            Choose(dialog, "IDC_TYPE", type);
            // Choosing a type changes which fields are shown, so the order is taken afresh for
            // both types, with the focus put back on the type box where the expected lists begin.
            Find(dialog, "IDC_TYPE").setFocus();
            EXPECT_EQ(TabOrder(dialog), order) << type.toStdString();
        }
        PressCancel(dialog);
    });
    EXPECT_FALSE(node->AddEntry());
}

TEST_F(AddEntry, EveryFieldOfEveryTypeHasAnAccessKey)
{
    for (const char* const container : {"<< >>", "[1 2]"}) {
        Open(container);
        dialogs.Expect<DlgCreateCosObj>([&](QDialog& dialog) {
            const QComboBox& types = Find<QComboBox>(dialog, "IDC_TYPE");
            // A field may show for one type only, so the keys are checked after choosing each type
            // in turn, for a dictionary and for an array.
            for (int type = 0; type < types.count(); ++type) {
                Choose(dialog, "IDC_TYPE", types.itemText(type));
                // The boolean's check box is captioned with the value, TRUE or FALSE.
                EXPECT_THAT(MissingAccessKeys(dialog), testing::IsSubsetOf({"IDC_BOOLEAN"}))
                    << container << ' ' << types.itemText(type).toStdString();
            }
            PressCancel(dialog);
        });
        EXPECT_FALSE(node->AddEntry());
    }
}

// Where elements are left out, the new one may be among them; the marker counts it then.
TEST_F(AddEntry, ElementsOfALongArrayAreCountedWhenNotShown)
{
    constexpr int kShown = CPDFNodeContainer::kMaxShownEntries;
    Open("[" + QByteArray("0 ").repeated(kShown + 1) + "]");
    // The children have to exist before the additions, as the test is about keeping an already
    // shown list in step.
    node->BuildChildren();
    AddElement("7", "EOL", Placing::Insert);
    AddElement("8", "[0]", Placing::Replace);
    AddElement("9", "[1]", Placing::Insert);

    // The array starts one element over the limit, and two insertions make it three over, while
    // the replacement changes no count. The extra child is the marker. The 9 put in at [1] pushes
    // the last shown element out, and the 7 at the end is never shown.
    ASSERT_EQ(node->GetChildCount(), kShown + 1);
    EXPECT_EQ(node->GetChildAt(kShown)->GetName(), "3 More Entries Not Shown");
    EXPECT_EQ(node->GetChildAt(0)->GetValueText(), "8");
    EXPECT_EQ(node->GetChildAt(1)->GetName() + node->GetChildAt(1)->GetValueText(), "[1]9");
    EXPECT_EQ(node->GetChildAt(kShown - 1)->GetName(), "[99999]");
    EXPECT_EQ(Cos::ArrayLength(Object(subject)), kShown + 3);
}

TEST_F(AddEntry, WhatWasTypedFollowsAChangeOfType)
{
    Open("<< >>");
    Add("A", "name", [](QDialog& dialog) {
        // The height serves as the measure of the layout: the string's larger data field makes the
        // dialog grow, and going back to a one-line value must shrink it to exactly what it was.
        const int height = dialog.height();
        SetText(dialog, "IDC_VALUE", "Text");
        Choose(dialog, "IDC_TYPE", "string");
        EXPECT_EQ(TextOf(dialog, "IDC_DATA"), "Text");
        EXPECT_GT(dialog.height(), height);
        Choose(dialog, "IDC_TYPE", "integer");
        EXPECT_EQ(dialog.height(), height);
        SetText(dialog, "IDC_VALUE", "0x20");
        Choose(dialog, "IDC_TYPE", "fixed");
        EXPECT_EQ(TextOf(dialog, "IDC_VALUE"), "32");
        // Going back to the name brings "Text" again, not the 32 that the number types last
        // showed.
        Choose(dialog, "IDC_TYPE", "name");
    });
    EXPECT_EQ(Saved(), "<< /A /Text >>");
}

} // namespace
