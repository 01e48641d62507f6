/*
 * Drives the stream editor and the data editor inside it, then checks the saved file for the new
 * data, for what had to stay, and for objects left behind. Edit and Look open the editor on one
 * entry, and the step passed to them does the user's part; changes reach the document only through
 * OK. Questions and inner dialogs are queued before the press that raises them, in the order in
 * which they appear. The second half swaps the inner editor for a shell script, set through global
 * options, to test the hand-over to an external program.
 */
#include "stream_test.h"
#include "support/tree_driver.h"

#include <QBuffer>
#include <QDir>
#include <QTimer>

namespace {

using namespace testing;
using StreamEditing = StreamTest;

// The byte order mark, then H and λ in big-endian UTF-16.
const QByteArray kUnicodeHi = QByteArray::fromHex("FEFF 0048 03BB");

TEST_F(StreamEditing, APagesContentIsEditedDrawnAndSaved)
{
    const int font = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    pdf.AddPage("BT /F 12 Tf 9 9 Td (Old) Tj ET", "/Resources << /Font << /F " + Ref(font) + " >> >>");
    doc = bench.OpenBytes(pdf.Build());
    const TreeDriver tree(bench, doc);
    g_forceTextContent = true;

    dialogs.Expect<CDlgEditCosStream>([&](QDialog& editor) {
        // The rectangle fills the lowest 400 units of the page in the default colour, black. Image
        // rows count from the top, so row 600 lies inside it. The new text uses the page's own
        // font resource, which the preview must therefore find.
        EditData(editor, TypeAtStart("0 0 612 400 re f BT /F 12 Tf 9 700 Td (New) Tj ET "));
        Press(editor, "IDC_VIEW_RENDERED");
        EXPECT_EQ(PaneOf(editor).Picture().GetImage().pixelColor(300, 600), Qt::black);
        // Drawing the edited content must not touch the document before OK.
        EXPECT_FALSE(IsModified());
        PressOk(editor);
    });
    tree.Select("Pages/Kids/[0]/Contents");
    tree.RunCommand("Pages/Kids/[0]/Contents", {"Edit..."});

    EXPECT_TRUE(IsModified());
    EXPECT_THAT(tree.PaneText().toStdString(), HasSubstr("(New)"));
    // The new text stands at height 700 and the old one at 9, so the new one is read first.
    // simplified() folds the line breaks between them.
    EXPECT_EQ(PdfToText(Save()).simplified(), "New Old");
    EXPECT_EQ(QpdfComplaints(Save()), "");
}

TEST_F(StreamEditing, OnlyTheEntryIsReplacedAndIndirectObjectsStayShared)
{
    const int group = pdf.Add("<< /Type /OCG /Name (Layer) >>");
    const int old =
        pdf.AddStream("/OC " + Ref(group) + " /Resources << /Properties << /P " + Ref(group) + " >> >>", "a");
    // Two entries share one stream, so an edit in place would change Twin too. The edited S has to
    // become a new object.
    Open("<< /S " + Ref(old) + " /Twin " + Ref(old) + " >>");
    const auto objectCount = CountObjects();

    EXPECT_TRUE(Edit([&](QDialog& editor) {
        EditData(editor, TypeAtStart("b"));
        EditData(editor, TypeAtStart("c"));
        PressOk(editor);
    }));

    // Two edits make two streams in turn, from "a" to "ba" to "cba", but only the last may remain,
    // hence one object more and not two.
    EXPECT_EQ(CountObjects(), objectCount + 1);
    EXPECT_EQ(SavedData(), "cba");
    EXPECT_EQ(SavedData("Twin"), "a");
    // The group is named in /OC and in the resources. Both must still be references, as a copy of
    // the group would be a different layer.
    EXPECT_EQ(QpdfObject(Save(), NumberOf()).count(Ref(group)), 2);
}

TEST_F(StreamEditing, CreateRevertAndCancelLeaveNothingBehind)
{
    OpenStream("", "old");
    const auto objectCount = CountObjects();
    Look([&](QDialog& editor) {
        // Puts the text, the decoded length and the two buttons' states into one string, so that
        // each comparison covers all of them.
        const auto state = [&] {
            return ShownText(editor) + TextOf(editor, "IDC_DECODED_LENGTH")
                   + (IsEnabled(editor, "IDC_CREATE") ? " create" : "")
                   + (IsEnabled(editor, "IDC_REVERT") ? " revert" : "");
        };
        EXPECT_EQ(state(), "old3");
        EditData(editor, [](QDialog& dialog) {
            // With this box pressed, OK in the data editor changes the shown text without building
            // a stream. That is why the length stays 3 for "bold" until Create is pressed, and
            // then becomes 4.
            Press(dialog, "IDC_RECREATE");
            TypeAtStart("b")(dialog);
        });
        EXPECT_EQ(state(), "bold3 create revert");
        Press(editor, "IDC_CREATE");
        EXPECT_EQ(state(), "bold4 revert");
        Press(editor, "IDC_REVERT");
        EXPECT_EQ(state(), "old3");
        // Look's step ends without OK while this edit is still there, so whatever it created has
        // to be gone again in the count below.
        EditData(editor, TypeAtStart("c"));
    });
    EXPECT_EQ(CountObjects(), objectCount);
    EXPECT_FALSE(IsModified());
}

TEST_F(StreamEditing, AStreamThatTheParentRefusesLeavesTheOldOneAndTheMark)
{
    const int old = pdf.AddStream("", "old");
    Open("<< /S " + Ref(old) + " /Twin " + Ref(old) + " >>");
    const TreeDriver tree(bench, doc);
    const QString row = tree.Row("Subject/S");
    const auto objectCount = CountObjects();

    dialogs.Expect<CDlgEditCosStream>([&](QDialog& editor) {
        EditData(editor, TypeAtStart("new "));
        // The tree checks its node before the command, so only a change while the editor is up goes unseen.
        PutEntry(Object(subject), "S", Cos::NewInteger(PDModel::CosDocOf(doc), Placement::Direct, 1));
        // Saving clears the modified mark that the change just made has set, so a mark found
        // afterwards could only come from the refused OK.
        ASSERT_TRUE(bench.Save(doc));
        PressOk(editor);
    });
    dialogs.ExpectMessage("The new value could not be stored in the document.");
    tree.RunCommand("Subject/S", {"Edit..."});

    EXPECT_EQ(tree.Row("Subject/S"), row);
    EXPECT_FALSE(IsModified());
    // The stream built for OK must be removed again when it can't be stored. The integer put in
    // above is direct and adds nothing to the count.
    EXPECT_EQ(CountObjects(), objectCount);
    EXPECT_EQ(Saved(), "<< /S 1 /Twin " + Ref(old) + " >>");
    EXPECT_EQ(QpdfDecodedStream(Save(), old), "old");
}

TEST_F(StreamEditing, BytesThatTheUserDidNotTouchStay)
{
    QByteArray high;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += static_cast<char>(byte);
    // CR LF is the commonest line end here, so a typed newline becomes CR LF, while the single CR
    // and LF stay as they are. The bytes from 80 to FF must come back unchanged as well.
    const QByteArray mixed = "a\r\nb\r\nc\rd\n" + high;
    const QByteArray xml = "<?xpacket begin='\uFEFF'?><a><b>λ\u00A0</b></a>\r";
    // In the text view é becomes the single byte E9, in the XML view it becomes UTF-8. In Unicode
    // data, typing at the start lands behind the byte order mark, in the hex view too, and an odd
    // byte at the end is kept.
    const struct {
        QByteArray data;
        QString view, typed;
        QByteArray result;
    } cases[] = {
        {mixed, "IDC_VIEW_TEXT", "é\n", "\xE9\r\n" + mixed},
        {xml, "IDC_VIEW_XML", "<!--é-->", "<!--é-->" + xml},
        {mixed + '\0', "IDC_VIEW_HEX", "00 fe ", QByteArray("\0\xFE", 2) + mixed + '\0'},
        {kUnicodeHi + 'x', "IDC_VIEW_TEXT", "é", QByteArray::fromHex("FEFF 00E9 0048 03BB 78")},
        {kUnicodeHi, "IDC_VIEW_HEX", "00E9", QByteArray::fromHex("FEFF 00E9 0048 03BB")},
    };
    QByteArray array;
    for (const auto& each : cases)
        array += Ref(pdf.AddStream("/Filter /FlateDecode", Deflate(each.data))) + ' ';
    Open('[' + array + ']');

    for (int index = 0; const auto& each : cases) {
        const QString key = QString("[%1]").arg(index++);
        const Step edit = [&](QDialog& editor) {
            Press(editor, each.view);
            PressEdit(editor, [&] {
                // Unicode data raises a question in the text view, but not in the hex view, which
                // can show any byte.
                if (each.data.startsWith(kUnicodeHi) && each.view != "IDC_VIEW_HEX")
                    ExpectWarning("Unicode Data May Contain", "YES");
                dialogs.Expect<CDlgStreamDataEdit>(TypeAtStart(each.typed));
            });
            PressOk(editor);
        };
        EXPECT_TRUE(Edit(edit, key));
        EXPECT_EQ(SavedData(key), each.result) << key.toStdString();
    }
}

TEST_F(StreamEditing, ControlBytesGuardTheTextAndTheXmlView)
{
    const Step expectReadOnly = [](QDialog& dialog) {
        EXPECT_TRUE(Find<ExactTextEdit>(dialog).isReadOnly());
        PressOk(dialog);
    };
    // The length is given because a plain literal would end at the null. Here the null comes with
    // a message and a read-only text, in both views.
    OpenStream("", QByteArray("<a/>\0tail", 9));
    Edit([&](QDialog& editor) {
        for (const char* const view : {"IDC_VIEW_TEXT", "IDC_VIEW_XML"}) {
            Press(editor, view);
            PressEdit(editor, [&] {
                dialogs.ExpectMessage("embedded null character");
                dialogs.Expect<CDlgStreamDataEdit>(expectReadOnly);
            });
        }
        // With a \1 in front of the null, a question comes instead of the message. NO opens the
        // text read-only, YES lets it be edited, and the null must then survive the edit.
        Load(editor, QByteArray("\1\0tail", 6));
        for (const auto& [answer, step] : {std::pair("NO", expectReadOnly), std::pair("YES", TypeAtStart("x"))}) {
            PressEdit(editor, [&] {
                ExpectWarning("Non-Printable", answer);
                dialogs.Expect<CDlgStreamDataEdit>(step);
            });
        }
        PressOk(editor);
    });
    EXPECT_EQ(SavedData(), QByteArray("x\1\0tail", 7));
}

TEST_F(StreamEditing, TheDataEditorRefusesWhatWouldBeLost)
{
    OpenStream("", "H");
    Edit([&](QDialog& editor) {
        Press(editor, "IDC_VIEW_HEX");
        EditData(editor, [&](QDialog& dialog) {
            ExpectRefusal(dialog, "IDC_DATA", "4G", "Invalid Hexadecimal Digit");
            PressCancel(dialog);
        });
        Press(editor, "IDC_VIEW_TEXT");
        EditData(editor, [&](QDialog& dialog) {
            SetText(dialog, "IDC_DATA", "Hλ");
            // NO returns to the data editor with the text still there. Once IDC_UNICODE is
            // pressed, the same text can be stored whole, so the second OK asks nothing.
            ExpectWarning("converted to ANSI", "NO");
            PressOk(dialog);
            Press(dialog, "IDC_UNICODE");
            PressOk(dialog);
        });
        PressOk(editor);
    });
    EXPECT_EQ(SavedData(), kUnicodeHi);

    Edit([&](QDialog& editor) {
        PressEdit(editor, [&] {
            ExpectWarning("Unicode Data May Contain", "YES");
            dialogs.Expect<CDlgStreamDataEdit>([&](QDialog& dialog) {
                // This press takes Unicode off again. λ has no place in the ANSI code page, so
                // after YES it is saved as a question mark, and the byte order mark goes too.
                Press(dialog, "IDC_UNICODE");
                ExpectWarning("converted to ANSI", "YES");
                PressOk(dialog);
            });
        });
        PressOk(editor);
    });
    EXPECT_EQ(SavedData(), "H?");
}

TEST_F(StreamEditing, AUnicodeStreamHasItsMarkOnceWhateverIsLoadedAndAnEmptyFileNone)
{
    const QByteArray ok = QByteArray::fromHex("FEFF 004F 004B");
    OpenStream("", kUnicodeHi);
    // The files are big-endian without a mark, the same with one, little-endian with its own mark,
    // and empty. The first three must all end as the same bytes. The empty one stands last, since
    // it leaves a stream without the mark that the other rounds start from.
    for (const char* const file : {"004F 004B", "FEFF 004F 004B", "FFFE 4F00 4B00", ""}) {
        const QByteArray expected = *file != 0 ? ok : "";
        Edit([&](QDialog& editor) {
            Load(editor, QByteArray::fromHex(file));
            EXPECT_EQ(ShownText(editor), *file != 0 ? "OK" : "");
            SetOnlyFilter(editor, "ASCII85Decode");
            PressOk(editor);
        });
        EXPECT_EQ(SavedData(), expected) << file;
    }
}

TEST_F(StreamEditing, AFailedBuildKeepsTheDialogAndTheEdit)
{
    OpenStream("", "old");
    EXPECT_TRUE(Edit([&](QDialog& editor) {
        EditData(editor, TypeAtStart("b"));
        Load(editor, "newer");
        // There is no encoder for this filter, so OK fails after the data was already replaced.
        // The next OK changes only the filter and must still find "newer".
        SetOnlyFilter(editor, "JBIG2Decode");
        dialogs.ExpectMessage("no encoder");
        PressOk(editor);
        ASSERT_TRUE(editor.isVisible());
        SetOnlyFilter(editor, "RunLengthDecode");
        PressOk(editor);
    }));
    EXPECT_EQ(SavedData(), "newer");
    EXPECT_THAT(QpdfObject(Save(), NumberOf()).toStdString(), HasSubstr("/RunLengthDecode"));
}

TEST_F(StreamEditing, UnreadableDataIsNeverWrittenBack)
{
    OpenStream("/Filter /FlateDecode", "not deflated");
    // Queued before Edit, because opening the editor already reads the data and fails.
    dialogs.ExpectMessage("cannot be read");
    EXPECT_TRUE(Edit([&](QDialog& editor) {
        EXPECT_EQ(ShownText(editor), "Data Read Error");
        SetOnlyFilter(editor, "ASCIIHexDecode");
        // A new filter means encoding the data again, and there is none to encode. The error text
        // shown in its place must not be taken for data, which is also why typing at its start
        // gives just "mended".
        dialogs.ExpectMessage("only from data that you supply");
        PressOk(editor);
        EditData(editor, TypeAtStart("mended"));
        PressOk(editor);
    }));
    EXPECT_EQ(SavedData(), "mended");
}

TEST_F(StreamEditing, AnUntouchedJpegIsNotEncodedAgainWithoutAQuestion)
{
    // JPEG loses detail, so encoding this noise a second time would change the bytes, and the
    // comparison of the raw data below would notice.
    QImage noise(16, 16, QImage::Format_RGB32);
    for (int pixel = 0; pixel < 256; ++pixel)
        noise.setPixel(pixel % 16, pixel / 16, pixel * 0x9E3779U);
    QBuffer jpeg;
    ASSERT_TRUE(noise.save(&jpeg, "JPEG"));
    OpenStream("/Subtype /Image /Width 16 /Height 16 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /DCTDecode",
               jpeg.data());

    EXPECT_TRUE(Edit([&](QDialog& editor) {
        Press(editor, "IDC_VIEW_HEX");
        PressEdit(editor, [&] {
            dialogs.Expect<CDlgStreamDataEdit>([](QDialog& dialog) {
                // Four bytes repeated 192 times are 768, just what 16 by 16 pixels of three
                // components need.
                SetText(dialog, "IDC_DATA", QByteArray("00FF7F10").repeated(192));
                PressOk(dialog);
            });
            dialogs.ExpectMessage("alter the data", QMessageBox::No);
        });
        // After No the typed data is kept but not built, so Create is still on offer. Revert drops
        // it, and the later change of /Type must leave the JPEG bytes alone.
        EXPECT_TRUE(IsEnabled(editor, "IDC_CREATE"));
        Press(editor, "IDC_REVERT");
        Advanced(editor, [](QDialog& dialog) { SetText(dialog, "IDC_TYPE", "XObject"); });
        PressOk(editor);
    }));
    EXPECT_EQ(RawData(Save(), NumberOf()), jpeg.data());
    EXPECT_THAT(QpdfObject(Save(), NumberOf()).toStdString(), HasSubstr("/Type /XObject"));
}

TEST_F(StreamEditing, ParametersThatCannotBeEditedStayWithTheirFilter)
{
    const int table = pdf.Add("(table)");
    OpenStream("/Filter /FlateDecode /DecodeParms << /Table " + Ref(table) + " /Name /Identity >>", Deflate("a"));
    Edit([&](QDialog& editor) {
        EditData(editor, TypeAtStart("b"));
        PressOk(editor);
    });
    // Writing new data encodes it again with the same filter, and the parameters must go along,
    // the reference still being a reference. qpdf prints the keys sorted, so /Name comes first.
    EXPECT_THAT(QpdfObject(Save(), NumberOf()).toStdString(),
                HasSubstr("<< /Name /Identity /Table " + Ref(table).toStdString() + " >>"));
}

TEST_F(StreamEditing, MoreThanSixFiltersMakeAStreamReadOnly)
{
    QByteArray data = "deep";
    // Each round adds one layer of hexadecimal digits with the end mark >, which makes seven, one
    // over the limit. The data can still be decoded and shown, but not edited.
    for (int filter = 0; filter < 7; ++filter)
        data = data.toHex() + '>';
    OpenStream("/Filter [" + QByteArray("/ASCIIHexDecode ").repeated(7) + ']', data);
    Look([](QDialog& editor) {
        EXPECT_EQ(ShownText(editor), "deep");
        EXPECT_TRUE(Find(editor, "IDC_NOTICE").isVisible());
        EXPECT_THAT(TextOf(editor, "IDC_NOTICE").toStdString(), HasSubstr("more than six filters"));
        for (const char* const button : {"IDC_EDIT", "IDC_LOAD", "IDC_ADVANCED"})
            EXPECT_FALSE(IsEnabled(editor, button)) << button;
    });
}

TEST_F(StreamEditing, AnExternalStreamShowsItsFileUntilDataIsLoaded)
{
    OpenStream("/F (data.bin)", "");
    Edit([&](QDialog& editor) {
        EXPECT_EQ(ShownText(editor), "Data is stored in an external file: \n\n data.bin");
        EditData(editor, [](QDialog& dialog) {
            EXPECT_TRUE(Find<ExactTextEdit>(dialog).isReadOnly());
            PressOk(dialog);
        });
        dialogs.ExpectMessage("stored in an external file");
        Press(editor, "IDC_SAVE");
        // Loading brings the data into the file, so /F has to go; a reader would otherwise still
        // look for the external file.
        Load(editor, "inside");
        PressOk(editor);
    });
    EXPECT_EQ(SavedData(), "inside");
    EXPECT_THAT(QpdfObject(Save(), NumberOf()).toStdString(), Not(HasSubstr("/F ")));
}

class ExternalEditor : public StreamTest {
protected:
    /// A shell script, with a blank in its path, becomes the editor of every view. It finds a file for its own
    /// notes in $notes.
    void UseEditor(const QByteArray& commands)
    {
        // The blank shows whether the path is used as one program name and not split at spaces.
        const QString program = bench.TempPath("my editor");
        WriteWholeFile(program, "#!/bin/sh\nnotes='" + notes.toUtf8() + "'\n" + commands + '\n');
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        g_useExternalTextEditor = g_useExternalXMLEditor = g_useExternalHexEditor = true;
        g_externalTextEditorPath = g_externalXMLEditorPath = g_externalHexEditorPath = program;
    }

    // Only a path at first. The script or the test creates the file, and the test of waiting
    // relies on its absence at the start.
    const QString notes = bench.TempPath("notes");
};

TEST_F(ExternalEditor, GetsTheDataInAPrivateFolderThatIsRemoved)
{
    // The script notes the number of its arguments, the access mode of the file's folder and the
    // file's path, then appends a plus sign to the data. The path expansion cuts off the file
    // name. Three views thus leave three plus signs.
    UseEditor(R"sh(printf '%s\n' $# "$(stat -c %a "${1%/*}")" "$1" > "$notes"; printf '+' >> "$1")sh");
    OpenStream("/Filter /FlateDecode", Deflate("<a><b/></a>"));
    Edit([&](QDialog& editor) {
        for (const auto& [view, extension] : {std::pair("TEXT", "txt"), {"XML", "xml"}, {"HEX", "bin"}}) {
            Press(editor, QString("IDC_VIEW_") + view);
            PressEdit(editor);
            const QByteArrayList seen = ReadWholeFile(notes).split('\n');
            ASSERT_THAT(seen, ElementsAre("1", "700", _, ""));
            EXPECT_EQ(QFileInfo(seen[2]).fileName(), QString("PDFStreamData.") + extension);
            EXPECT_FALSE(QFileInfo(seen[2]).dir().exists());
        }
        PressOk(editor);
    });
    EXPECT_EQ(SavedData(), "<a><b/></a>+++");
}

TEST_F(ExternalEditor, IsWaitedForWithEventsButWithoutInput)
{
    // The script waits until the notes file exists and then empties the data file. Only the timer
    // below writes that file, so the script ends only if events are handled during the wait.
    UseEditor(R"(until [ -e "$notes" ]; do sleep 0.02; done; : > "$1")");
    OpenStream("", "old");
    EXPECT_TRUE(Edit([&](QDialog& editor) {
        QTimer meanwhile;
        meanwhile.callOnTimeout([&] {
            // The editor is disabled just while it waits. Closing it then must have no effect.
            if (editor.isEnabled())
                return;
            editor.close();
            EXPECT_TRUE(editor.isVisible());
            WriteWholeFile(notes, "");
        });
        meanwhile.start(10);
        PressEdit(editor);
        // The data came back empty, so a second press has nothing to hand over and gets a message.
        PressEdit(editor, [&] { dialogs.ExpectMessage("no data to give"); });
        PressOk(editor);
    }));
    EXPECT_EQ(SavedData(), "");
}

TEST_F(ExternalEditor, TakesBytesThatTheTextEditorWouldRefuseWithoutAsking)
{
    const std::pair<QString, QByteArray> streams[] = {{"Zero", QByteArray("a\0", 2)}, {"Control", "a\1"}};
    Open("<< /Zero " + Ref(pdf.AddStream("", streams[0].second)) + " /Control "
         + Ref(pdf.AddStream("", streams[1].second)) + " >>");
    // No question is queued, although the built-in text editor would raise one for such bytes. Any
    // that came up would be unexpected.
    UseEditor(R"(printf new >> "$1")");
    for (const auto& [key, data] : streams) {
        Edit(
            [&](QDialog& editor) {
                PressEdit(editor);
                PressOk(editor);
            },
            key);
        EXPECT_EQ(SavedData(key), data + "new");
    }
}

TEST_F(ExternalEditor, ChangesNothingWhenItFailsOrDoesNothing)
{
    OpenStream("", "old");
    // Four ways to give no result: leaving the file alone, which needs no message, deleting it,
    // being killed after writing half of it, and not starting at all. The half-written file must
    // not be taken over, and as nothing has changed, Edit gives false even after OK.
    EXPECT_FALSE(Edit([&](QDialog& editor) {
        UseEditor("true");
        PressEdit(editor);
        UseEditor(R"(rm "$1")");
        PressEdit(editor, [&] { dialogs.ExpectMessage("PDFStreamData.txt"); });
        UseEditor(R"(printf half > "$1"; kill -KILL $$)");
        PressEdit(editor, [&] { dialogs.ExpectMessage("did not end normally"); });
        g_externalTextEditorPath += " --missing";
        PressEdit(editor, [&] { dialogs.ExpectMessage("could not be started"); });
        EXPECT_EQ(ShownText(editor), "old");
        PressOk(editor);
    }));
}

} // namespace
