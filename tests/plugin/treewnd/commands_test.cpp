/*
 * Runs the commands of the object tree the way a user does, through menus, double clicks and
 * dialogs, and compares the tree, the text pane and the saved file. OpenOn makes a document with
 * two known objects. The Expect helpers queue the answers to dialogs, in the order in which the
 * command will raise them, and RunCommand then sets it going. Saved writes the document and has
 * qpdf read an object back, so the outcome is judged by another program than the one under test.
 * Cancelled and failing commands are checked by the modified mark as well.
 */
#include "host/viewer/document_tabs.h"
#include "host/viewer/viewer.h"
#include "plugin/editors/dlg_cos_obj_copy.h"
#include "plugin/editors/dlg_create_cos_obj.h"
#include "plugin/editors/dlg_edit_cos_obj_simple.h"
#include "plugin/editors/dlg_set_array_index.h"
#include "plugin/prefs/dlg_msg_with_chk.h"
#include "tree_test.h"

#include <QComboBox>
#include <QTreeWidget>

using testing::ElementsAre;

namespace {

constexpr Capabilities kEditing = NODE_CAN_ADD | NODE_CAN_MODIFY | NODE_CAN_DELETE;

/// The catalog holds object 3 as /S, and object 4 as /T.
class TreeCommands : public TreeTest {
protected:
    static constexpr int kShared = 3;
    static constexpr int kSubject = 4;
    /// What must come through any command as it is: references at several depths, and a number finer than 16.16.
    static inline const QByteArray kDelicate = "<< /Deep [ [ 3 0 R ] << /R 3 0 R >> ] /Fine 0.000001 /Top 3 0 R >>";

    // Editing is off by default, so the permissions are added here to those already set.
    TreeCommands() { g_allowMask |= kEditing; }

    // Numbers follow the order of adding, so the shared object has to go in first to become 3 and
    // the subject second to become 4.
    TreeDriver OpenOn(const QByteArray& subject, const QByteArray& shared = "<< /Shared true >>")
    {
        pdf.Add(shared);
        pdf.Add(subject);
        return OpenWith("/S 3 0 R /T 4 0 R");
    }

    /// Saves the document, and has qpdf read the object.
    QByteArray Saved(int number = kSubject)
    {
        EXPECT_TRUE(IsModified());
        const QString path = bench.TempPath("saved.pdf");
        EXPECT_TRUE(bench.SaveAs(doc, path));
        return SavedAlso(number);
    }

    // Reads the file that an earlier Saved or SaveAs left behind; it doesn't save by itself.
    QByteArray SavedAlso(int number) { return QpdfObject(bench.TempPath("saved.pdf"), number); }

    int NumberOf(const TreeDriver& tree, const QString& path) { return Cos::ObjectNumber(tree.Node(path).GetCosObj()); }

    // Queues one use of the small value dialog, which serves for editing, for a new name in
    // Rename, and for the entry name when pasting into a dictionary. The text is copied because
    // the lambda runs after this function has returned.
    void ExpectValue(const QString& text)
    {
        dialogs.Expect<CDlgEditCosObjSimple>([text](QDialog& dialog) {
            SetText(dialog, "IDC_VALUE", text);
            PressOk(dialog);
        });
    }

    // In the question about deleting, the check asks for the indirect object itself to be removed,
    // not just the entry.
    void ExpectQuestion(const QString& answer, bool check = false)
    {
        dialogs.Expect<CDlgMsgWithChk>([=](QDialog& dialog) {
            if (check)
                Press(dialog, "IDC_MSG_CHECK");
            PressLabel(dialog, answer);
        });
    }

    void ExpectCopyMode(const QString& radio)
    {
        dialogs.Expect<CDlgCosObjCopy>([radio](QDialog& dialog) {
            Press(dialog, radio);
            PressOk(dialog);
        });
    }

    // Without replacing, the pasted value goes in at the index and the later elements move up by
    // one.
    void ExpectIndex(int index, bool replace)
    {
        dialogs.Expect<CDlgSetArrayIndex>([=](QDialog& dialog) {
            Find<QComboBox>(dialog, "IDC_INDEX").setCurrentIndex(index);
            if (replace)
                Press(dialog, "IDC_REPLACE");
            PressOk(dialog);
        });
    }

    void ExpectCancel() { dialogs.Expect<CDialog>(PressCancel); }
};

/// Without the two that every node has.
QString EnabledNodeCommands(const QMenu& menu)
{
    QStringList labels;
    for (const QAction* const item : menu.actions()) {
        // The commands for the node stand before the first separator; what follows is left out.
        if (item->isSeparator())
            break;
        if (item->isEnabled() && item->text() != "Refresh Node" && item->text() != "Rebuild Node")
            labels += item->text().remove(u'&');
    }
    return labels.join(u'|');
}

TEST_F(TreeCommands, MenuOffersWhatTheNodeAndThePreferencesAllow)
{
    const TreeDriver tree = OpenOn("<< /Int 1 /Null null /Self 4 0 R /List [/N] >>");
    const auto enabledOn = [&](const QString& path) {
        QString enabled;
        tree.OpenMenu(tree.Node(path), [&](QMenu& menu) { enabled = EnabledNodeCommands(menu); });
        return enabled;
    };
    // What is missing matters as much as what is there: null can be neither edited nor copied, an
    // array element has no name to change, a reference back to an ancestor can only be copied, and
    // a stream can't become direct.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Add...|Delete|Copy CosObj"},
        {"T", "Add...|Delete|Rename...|Copy CosObj|Convert to Direct Object"},
        {"T/Int", "Edit...|Delete|Rename...|Hexadecimal|Copy CosObj|Convert to Indirect Object"},
        {"T/Null", "Delete|Rename..."},
        {"T/Self", "Copy CosObj"},
        {"T/List/[0]", "Edit...|Delete|Copy CosObj|Convert to Indirect Object"},
        {"Pages/Kids/[0]/Contents", "Edit...|Delete|Rename...|Draw Node|Hexadecimal|Copy CosObj"},
        {"Pages/Kids/[0]/Contents/Attributes", "Add...|Copy CosObj"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(enabledOn(path), expected) << path;
    EXPECT_EQ(tree.Selection(), "") << "A right click selects nothing";

    g_allowMask &= ~kEditing;
    EXPECT_EQ(enabledOn("T/Int"), "Hexadecimal|Copy CosObj");
    // With editing off the double click must open nothing. No dialog is queued, so one that
    // appeared would be a complaint.
    tree.DoubleClick("T/Int");
    dialogs.ExpectMessage("This node is an ancestor of the current parent node.");
    tree.DoubleClick("T/Self");
}

TEST_F(TreeCommands, EditAndAddShowInTheTreeThePaneAndTheFile)
{
    const TreeDriver tree = OpenOn("<< /N 1 >>");
    ExpectValue("42");
    tree.DoubleClick("T/N");
    EXPECT_EQ(tree.Row("T/N"), "N = (Integer) 42");
    EXPECT_TRUE(tree.PaneText().endsWith("Value = 42"));

    // Selected beforehand so that the pane shows the dictionary while it changes and has to
    // follow.
    tree.Select("T");
    dialogs.Expect<DlgCreateCosObj>([](QDialog& dialog) {
        Choose(dialog, "IDC_TYPE", "integer");
        SetText(dialog, "IDC_NAME", "Added");
        SetText(dialog, "IDC_VALUE", "7");
        PressOk(dialog);
    });
    tree.RunCommand("T", {"Add..."});
    EXPECT_EQ(tree.Row("T"), "T = (I:Dictionary) 2 Entries");
    EXPECT_TRUE(tree.PaneText().contains("Added"));
    // qpdf writes dictionary keys in alphabetical order, so the entry added last stands first.
    // Expected texts have to be written in that order.
    EXPECT_EQ(Saved(), "<< /Added 7 /N 42 >>");
}

TEST_F(TreeCommands, CancelledCommandsChangeNothing)
{
    const TreeDriver tree = OpenOn("<< /N 1 /List [] /Indirect 3 0 R /Other 2 >>", "5");
    // Gives Paste something to offer. Copying alone must not mark the document as modified, which
    // the last check covers.
    tree.RunCommand("S", {"Copy CosObj"});

    ExpectCancel();
    tree.RunCommand("T/N", {"Edit..."});
    ExpectQuestion("NO");
    tree.RunCommand("T/Indirect", {"Edit..."});
    ExpectCancel();
    tree.RunCommand("T", {"Add..."});
    ExpectQuestion("NO");
    tree.RunCommand("T/N", {"Delete"});

    // One Rename goes through three rounds: the old name is refused, a taken name is declined with
    // No, and the dialog that comes up again is cancelled.
    ExpectValue("N");
    dialogs.ExpectMessage("Please Enter a New Node Name");
    ExpectValue("Other");
    dialogs.ExpectMessage("Entry Name Already exist in Dictionary", QMessageBox::No);
    ExpectCancel();
    tree.RunCommand("T/N", {"Rename..."});

    ExpectCancel();
    tree.RunCommand("T", {"Paste CosObj"});
    // A dictionary asks for a name and an array for an index. Cancelling there comes after the
    // choice to copy the indirect object, and still nothing may have been changed.
    for (const char* const container : {"T", "T/List"}) {
        ExpectCopyMode("IDC_COPY_INDIRECT");
        ExpectCancel();
        tree.RunCommand(container, {"Paste CosObj"});
    }
    EXPECT_FALSE(IsModified());
}

TEST_F(TreeCommands, ANumberBeyondTheHostsRangeShowsAndStaysAsTheFileSpellsIt)
{
    // Integers end at 2147483647 and 16.16 numbers just below 32768, so 3000000000, 40000.5 and
    // -32768.5 don't fit. Such numbers show as the file spells them, while 1234.56 fits and gets
    // five decimals.
    const TreeDriver tree = OpenOn("<< /Big 3000000000 /Low -3000000000 /R 40000.5 /Fits 2147483647 "
                                   "/List [-32768.5 1234.56 12345678901.5 3 0 R] >>",
                                   "-40000.25");
    EXPECT_THAT(tree.ChildRows("T"),
                ElementsAre("Big = (Integer) 3000000000", "Low = (Integer) -3000000000", "R = (Fixed) 40000.5",
                            "Fits = (Integer) 2147483647", "List = (Array) 4 Entries"));
    EXPECT_THAT(tree.ChildRows("T/List"), ElementsAre("[0] = (Fixed) -32768.5", "[1] = (Fixed) 1234.56000",
                                                      "[2] = (Fixed) 12345678901.5", "[3] = (I:Fixed) -40000.25"));
    tree.Select("T/Big");
    EXPECT_EQ(tree.PaneText(), "Cos Type: Integer\n\nValue = 3000000000");
    tree.Select("T/List/[3]");
    EXPECT_EQ(tree.PaneText(), "Cos Type: Fixed\nIndirect Object:\n    ID: 3\n    Generation: 0\n\nValue = -40000.25");

    // The dialogs start from the same; what the user types keeps its limits.
    for (const auto& [path, shown] : {std::pair{"T/Big", "3000000000"}, {"T/R", "40000.50000"}}) {
        dialogs.Expect<CDlgEditCosObjSimple>([shown](QDialog& dialog) {
            EXPECT_EQ(TextOf(dialog, "IDC_VALUE"), shown);
            // OK with the text untouched must not count as a change, or the number would be stored
            // again in a form that can't hold it.
            PressOk(dialog);
        });
        tree.RunCommand(path, {"Edit..."});
    }
    EXPECT_FALSE(IsModified());
    dialogs.Expect<CDlgEditCosObjSimple>([this](QDialog& dialog) {
        SetText(dialog, "IDC_VALUE", "3000000001");
        dialogs.ExpectMessage("Bad Integer Format");
        PressOk(dialog);
        // The refused value leaves the dialog open, so it has to be cancelled as well.
        PressCancel(dialog);
    });
    tree.RunCommand("T/Big", {"Edit..."});
    ExpectValue("-7");
    tree.RunCommand("T/Low", {"Edit..."});
    // Only /Low has changed. The numbers beside it keep their spelling, 1234.56 included, though
    // the tree shows it with five decimals.
    EXPECT_EQ(Saved(), "<< /Big 3000000000 /Fits 2147483647 /List [ -32768.5 1234.56 12345678901.5 3 0 R ] "
                       "/Low -7 /R 40000.5 >>");
}

TEST_F(TreeCommands, AValueThatTheParentRefusesLeavesTheOldOneAndTheMark)
{
    const TreeDriver tree = OpenOn("<< /N 1 >>");
    dialogs.Expect<CDlgEditCosObjSimple>([&](QDialog& dialog) {
        // The tree checks its node before the command, so only a change while the dialog is up goes unseen.
        PutEntry(Object(kSubject), "N", NewDirectName(PDModel::CosDocOf(doc), "Other"));
        // Saving takes away the mark left by the change just made, so a mark found later could
        // only come from the failed command.
        ASSERT_TRUE(bench.Save(doc));
        SetText(dialog, "IDC_VALUE", "42");
        PressOk(dialog);
    });
    dialogs.ExpectMessage("The new value could not be stored in the document.");
    tree.RunCommand("T/N", {"Edit..."});

    EXPECT_EQ(tree.Row("T/N"), "N = (Integer) 1");
    EXPECT_FALSE(IsModified());
    // Saved can't be used here, since it demands a modified document.
    EXPECT_TRUE(bench.SaveAs(doc, bench.TempPath("saved.pdf")));
    EXPECT_EQ(SavedAlso(kSubject), "<< /N /Other >>");
}

TEST_F(TreeCommands, AWreckedDocumentIsToldOfAndMendedInTheTree)
{
    const TreeDriver tree = OpenOn("<< >>");
    // The number of the page object, used to make the page its own parent.
    constexpr int kPage = 6;
    const auto problem = [&] {
        // Has the page window paint first, so that the problem read next belongs to the present
        // state of the document.
        bench.PageWindow().grab();
        return bench.GetViewer().Window().Tabs().Active()->Pages().Problem().toStdString();
    };
    // Adds a reference under the given key. Where the key is there already, the question about
    // replacing it has to be queued too, or the Add would run into an unexpected message.
    const auto addReference = [&](const QString& path, const QString& key, int number, bool replacing) {
        dialogs.Expect<DlgCreateCosObj>([=](QDialog& dialog) {
            Choose(dialog, "IDC_TYPE", "Object Reference");
            SetText(dialog, "IDC_NAME", key);
            SetText(dialog, "IDC_VALUE", QString::number(number));
            PressOk(dialog);
        });
        if (replacing)
            dialogs.ExpectMessage("Entry Name Already exist", QMessageBox::Yes);
        tree.RunCommand(path, {"Add..."});
    };
    // Sets the right edge of the page: 0 leaves it without any width, 612 restores it.
    const auto editRight = [&](const QString& value) {
        ExpectValue(value);
        tree.RunCommand("Pages/Kids/[0]/MediaBox/[2]", {"Edit..."});
    };
    struct Case {
        const char* problem;
        std::function<void()> wreck;
        std::function<void()> mend;
    };
    const Case cases[] = {
        {"Pages",
         [&] {
             ExpectQuestion("YES");
             tree.RunCommand("Pages", {"Delete"});
         },
         [&] { addReference("", "Pages", PdfBuilder::kPages, false); }},
        {"MediaBox", [&] { editRight("0"); }, [&] { editRight("612"); }},
        {"circle", [&] { addReference("Pages/Kids/[0]", "Parent", kPage, true); },
         [&] { addReference("Pages/Kids/[0]", "Parent", PdfBuilder::kPages, true); }},
    };
    for (const auto& [expected, wreck, mend] : cases) {
        SCOPED_TRACE(expected);
        wreck();
        EXPECT_THAT(problem(), testing::HasSubstr(expected));
        // The tree has to go on working while the page can't be shown, since the mending is done
        // through it.
        tree.RunCommand("", {"Refresh Node"});
        tree.Select("");
        EXPECT_TRUE(tree.PaneText().contains("Catalog"));

        mend();
        EXPECT_EQ(problem(), "");
        // Rendering at the full 612 by 792 proves that the page is whole again, not merely without
        // a reported problem.
        EXPECT_EQ(bench.RenderPage(doc, 0).size(), QSize(612, 792));
    }
    ASSERT_TRUE(bench.SaveAs(doc, bench.TempPath("saved.pdf")));
    EXPECT_EQ(QpdfComplaints(bench.TempPath("saved.pdf")), "");
}

TEST_F(TreeCommands, DeleteTakesTheEntryAndOnRequestTheObject)
{
    // The repeated values are deliberate: the entry has to be removed by its position. Taking the
    // second 0 leaves [0 3 0 R 612 3 0 R 3 0 R], and taking index 1 then leaves [0 612 3 0 R 3 0
    // R].
    const TreeDriver tree = OpenOn("[0 3 0 R 612 0 3 0 R 3 0 R]");
    tree.Select("T/[3]");
    ExpectQuestion("YES");
    tree.RunCommand("T/[3]", {"Delete"});
    EXPECT_EQ(tree.Selection(), "T");
    EXPECT_TRUE(tree.PaneText().contains("5 Entries"));

    ExpectQuestion("YES");
    tree.RunCommand("T/[1]", {"Delete"});
    EXPECT_EQ(Saved(), "[ 0 612 3 0 R 3 0 R ]");

    tree.Select("T/[3]");
    // With the check the object goes as well as entry 2. The other reference stays in the array
    // and now leads to null.
    ExpectQuestion("YES", true);
    tree.RunCommand("T/[2]", {"Delete"});
    EXPECT_THAT(tree.ChildRows("T"), ElementsAre("[0] = (Integer) 0", "[1] = (Integer) 612", "[2] = (I:Null) NULL"));
    EXPECT_EQ(Saved(kShared), "null");

    // /S refers to the same object from outside the array, so its node learns of the loss only
    // when it is selected.
    dialogs.ExpectMessage("Node does not exist in Document");
    tree.Select("S");
    // Lets posted events run before the row is read.
    QApplication::processEvents();
    EXPECT_TRUE(tree.Row("S").contains("NULL"));
}

TEST_F(TreeCommands, RenameKeepsTheValueAsItIs)
{
    const TreeDriver tree = OpenOn("<< /A " + kDelicate + " /B 3 0 R /Taken [1] >>");
    // The selected node lies below the renamed entry. After the command the selection has to be on
    // the entry under its new name.
    tree.Select("T/A/Fine");
    ExpectValue("New");
    tree.RunCommand("T/A", {"Rename..."});
    EXPECT_EQ(tree.Selection(), "T/New");

    ExpectValue("Taken");
    // Replacing takes the old /Taken away, so three entries become two, and the reference moves
    // over without being resolved.
    dialogs.ExpectMessage("Do you wish to replace it?", QMessageBox::Yes);
    tree.RunCommand("T/B", {"Rename..."});
    EXPECT_EQ(tree.ChildRows("T").size(), 2);
    EXPECT_EQ(Saved(), "<< /New " + kDelicate + " /Taken 3 0 R >>");

    ExpectQuestion("YES");
    // A deletion below the renamed entry shows that its nodes work on the value that is really in
    // the document.
    tree.RunCommand("T/New/Deep", {"Delete"});
    EXPECT_EQ(Saved(), "<< /New << /Fine 0.000001 /Top 3 0 R >> /Taken 3 0 R >>");
}

TEST_F(TreeCommands, ConvertThereAndBackLosesNothing)
{
    // The smallest step of a 16.16 number is 1/65536, about 0.000015, so 0.000001 would turn into
    // 0 if a conversion went through that type.
    const TreeDriver tree = OpenOn("[ 0.000001 " + kDelicate + " ]");
    // Selecting builds the nodes down to this depth. The branch is then collapsed, so the
    // conversion meets nodes that exist but are out of sight.
    tree.Select("T/[1]/Deep/[1]");
    tree.Tree().collapseItem(tree.Node("T/[1]").GetTreeItem());
    tree.RunCommand("T/[0]", {"Convert to Indirect Object"});
    tree.RunCommand("T/[1]", {"Convert to Indirect Object"});
    EXPECT_EQ(tree.Row("T/[1]"), "[1] = (I:Dictionary) 3 Entries");
    EXPECT_EQ(Saved(NumberOf(tree, "T/[0]")), "0.000001");
    // Both conversions came before the one save, so the second object is read from the same file.
    EXPECT_EQ(SavedAlso(NumberOf(tree, "T/[1]")), kDelicate);

    tree.RunCommand("T/[0]", {"Convert to Direct Object"});
    tree.RunCommand("T/[1]", {"Convert to Direct Object"});
    EXPECT_EQ(Saved(), "[ 0.000001 " + kDelicate + " ]");

    // The nodes below show the new object, not the one that was converted away.
    ExpectQuestion("YES");
    tree.RunCommand("T/[1]/Deep/[1]/R", {"Delete"});
    EXPECT_TRUE(Saved().contains("[ [ 3 0 R ] << >> ]"));
}

TEST_F(TreeCommands, PasteKeepsOrCopiesIndirectObjectsAsAsked)
{
    const TreeDriver tree = OpenOn("<< /A " + kDelicate + " /List [1 2] >>");
    tree.RunCommand("T/A", {"Copy CosObj"});
    ExpectCopyMode("IDC_KEEP_REFERENCES");
    ExpectValue("B");
    tree.RunCommand("T", {"Paste CosObj"});

    // Inserting the reference at 0 turns [1 2] into [3 0 R 1 2]. The copy then replaces index 1,
    // which held the 1, and the 2 stays last.
    tree.RunCommand("S", {"Copy CosObj"});
    ExpectCopyMode("IDC_KEEP_REFERENCES");
    ExpectIndex(0, false);
    tree.RunCommand("T/List", {"Paste CosObj"});
    ExpectCopyMode("IDC_COPY_INDIRECT");
    ExpectIndex(1, true);
    tree.RunCommand("T/List", {"Paste CosObj"});

    const int copy = NumberOf(tree, "T/List/[1]");
    // A copied object needs a number of its own; the same number would mean that the reference was
    // kept.
    EXPECT_NE(copy, kShared);
    EXPECT_EQ(Saved(), "<< /A " + kDelicate + " /B " + kDelicate + " /List [ 3 0 R " + Ref(copy) + " 2 ] >>");
    EXPECT_EQ(SavedAlso(copy), "<< /Shared true >>");
}

TEST_F(TreeCommands, PasteIntoAnotherDocumentCopiesEverything)
{
    // The dictionary refers to itself through 4 0 R, so copying has to cope with a loop.
    OpenOn("<< /A [3 0 R 4 0 R] >>").RunCommand("T", {"Copy CosObj"});
    // Open puts the new document in doc, so the first has to be remembered to close it later.
    const DocRef source = doc;
    pdf = {};
    pdf.AddPage();
    const TreeDriver tree = Open("other.pdf");

    // The entry name is accepted as offered. No question about keeping references is queued,
    // because they could not lead into another document.
    dialogs.Expect<CDlgEditCosObjSimple>(PressOk);
    tree.RunCommand("", {"Paste CosObj"});
    const int pasted = NumberOf(tree, "T");
    const int shared = NumberOf(tree, "T/A/[0]");
    // The loop has to close on the copy, not on number 4 of the source.
    EXPECT_EQ(Saved(pasted), "<< /A [ " + Ref(shared) + " " + Ref(pasted) + " ] >>");
    EXPECT_EQ(SavedAlso(shared), "<< /Shared true >>");

    bench.Close(source);
    tree.OpenMenu(tree.Node(""), [](QMenu& menu) { EXPECT_FALSE(FindItem(menu, {"Paste CosObj"})->isEnabled()); });
}

TEST_F(TreeCommands, FailedPasteSparesItsSource)
{
    const TreeDriver tree = OpenOn("[]");
    tree.RunCommand("S", {"Copy CosObj"});
    ExpectCopyMode("IDC_KEEP_REFERENCES");
    dialogs.Expect<CDlgSetArrayIndex>([&](QDialog& dialog) {
        // The target array vanishes while the dialog is up, so storing fails after the choices
        // were made. As references are kept, the value at stake is the source object itself, which
        // must survive the failure.
        Cos::Destroy(Object(kSubject));
        PressOk(dialog);
    });
    dialogs.ExpectMessage("");
    tree.RunCommand("T", {"Paste CosObj"});
    EXPECT_EQ(Saved(kShared), "<< /Shared true >>");

    // With the source gone, Paste has to fail before it asks anything: only the message is queued.
    Cos::Destroy(Object(kShared));
    dialogs.ExpectMessage("Copy Failed");
    tree.RunCommand("", {"Paste CosObj"});
}

TEST_F(TreeCommands, PasteFailsAsAtTheStartWhenItsSourceClosesWhileItAsks)
{
    OpenOn("<< /N 1 >>").RunCommand("S", {"Copy CosObj"});
    const DocRef source = doc;
    pdf = {};
    pdf.AddPage();
    const TreeDriver other = Open("other.pdf");
    dialogs.Expect<CDlgEditCosObjSimple>([&](QDialog& dialog) {
        // The source is open when the command starts and closed when the name is confirmed, so a
        // check made only at the start would miss it.
        bench.Close(source);
        dialogs.ExpectMessage("Copy Failed");
        PressOk(dialog);
    });
    other.RunCommand("", {"Paste CosObj"});
    EXPECT_FALSE(IsModified());
}

TEST_F(TreeCommands, RefreshKeepsTheNodesThatRebuildReplaces)
{
    const TreeDriver tree = OpenOn("<< /List [1] >>");
    tree.Select("T/List/[0]");
    // Changes the dictionary behind the tree's back, so the new entry shows only after a refresh
    // or rebuild.
    PutEntry(Object(kSubject), "New", Object(kShared));

    tree.RunCommand("T", {"Refresh Node"});
    EXPECT_EQ(tree.ChildRows("T").size(), 2);
    EXPECT_EQ(tree.Selection(), "T/List/[0]");

    tree.RunCommand("T", {"Rebuild Node"});
    // Rebuilding makes new nodes: the list is collapsed again, and the selection, whose node is
    // gone, falls back to the rebuilt one.
    EXPECT_FALSE(tree.Node("T/List").IsExpanded());
    EXPECT_EQ(tree.Selection(), "T");
    EXPECT_TRUE(tree.PaneText().contains("2 Entries"));
}

} // namespace
