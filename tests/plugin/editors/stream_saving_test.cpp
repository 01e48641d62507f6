/*
 * Saves streams from the stream editor in each form it offers and compares the files with the
 * expected bytes. A save leads from the choice of form to the file dialog and, for an icon, to the
 * colour picker, so the tests queue their handlers in that order before pressing the button. The
 * target has no suffix: the plugin adds .txt for data and .js for icons, and the tests read the
 * file under that name. Exported icons are also run as scripts, which shows that a script can read
 * the pixels back.
 */
#include "hostapi/forms.h"
#include "plugin/editors/stream/dlg_color_picker.h"
#include "plugin/editors/stream/dlg_save_as_type.h"
#include "plugin/treewnd/controls/image_ctrl.h"
#include "stream_test.h"

#include <QFileDialog>
#include <QSlider>

namespace {

using namespace testing;

class StreamSaving : public StreamTest {
protected:
    /// Presses these buttons of the first dialog, and then OK.
    void ExpectForm(const QStringList& buttons)
    {
        // The list is captured by value because the handler runs after this function has returned.
        dialogs.Expect<CDlgSaveAsType>([buttons](QDialog& dialog) {
            for (const QString& button : buttons)
                Press(dialog, button);
            PressOk(dialog);
        });
    }

    QByteArray Export(QDialog& editor, const QStringList& buttons)
    {
        // The old file goes first, so that a save that writes nothing cannot pass with the result
        // of the one before.
        QFile::remove(target + ".txt");
        ExpectForm(buttons);
        dialogs.ExpectFile(target);
        Press(editor, "IDC_SAVE");
        return ReadWholeFile(target + ".txt");
    }

    /// Twelve pixels in a row: two that differ a little, one that differs more, and white ones.
    void OpenImage()
    {
        // Three coloured pixels of three bytes each, then 27 bytes for nine white ones. From the
        // first pixel, the second differs by 2 in red and green, and the third by 4 in red.
        OpenStream("/Subtype /Image /Width 12 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                   QByteArray::fromHex("0ACAFF 0CC8FF 0ECAFF") + QByteArray(27, '\xFF'));
    }

    QByteArray ExportIcon(const Step& pick)
    {
        Look([&](QDialog& editor) {
            QFile::remove(target + ".js");
            ExpectForm({"IDC_JS_ICON"});
            dialogs.ExpectFile(target);
            dialogs.Expect<CDlgColorPicker>(pick);
            Press(editor, "IDC_SAVE");
        });
        return ReadWholeFile(target + ".js");
    }

    /// What a script gets from the icon: its size, three pixels, the rest, and what follows that.
    std::string ReadIcon(const QByteArray& script) const
    {
        // One read of 12 bytes gives 24 digits, which is three pixels of alpha, red, green and
        // blue. The read of 999 stops at the end of the data, and the last one must then give an
        // empty string.
        const QByteArray reader = "var i = oIconData; event.value = [i.width, i.height, i.read(12), i.read(999), "
                                  "i.read(1)].join();";
        const HostMemory<char> value(Forms::RunScript(doc, BytesOf(script + reader)));
        return value ? value.get() : "the script failed";
    }

    const QString target = bench.TempPath("exported");
};

/// Where a pixel of the picture's first row is in the view.
QPoint PointOf(const CMVImageCtrl& view, int x)
{
    // The picture is shown unscaled in the middle of the view, so half of the spare room lies
    // before it. A negative x gives a point to the left of the picture.
    const QSize spare = view.viewport()->size() - view.GetImage().size();
    return {spare.width() / 2 + x, spare.height() / 2};
}

void ClickPixel(CMVImageCtrl& view, int x)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, PointOf(view, x));
}

// The stream is a page's content in an encrypted file, where three forms differ: decoded, still
// compressed but decrypted, and exactly as stored.
TEST_F(StreamSaving, TheThreeBinaryFormsAreWhatTheFileHolds)
{
    pdf.AddPage(QByteArray("0 0 9 9 re f\n").repeated(400));
    pdf.Set(subject, "null");
    const QString encrypted = bench.TempPath("encrypted.pdf");
    WriteWholeFile(bench.TempPath("plain.pdf"), pdf.Build());
    QpdfEncrypt(bench.TempPath("plain.pdf"), encrypted);
    // The document comes from a file that qpdf encrypted, so Open is not used, and the node the
    // editor starts from is made by hand for the first page.
    doc = bench.Open(encrypted);
    const CosDoc cosDoc = PDModel::CosDocOf(doc);
    node = CreateNode(cosDoc, ElementOf(EntryOf(EntryOf(Cos::Root(cosDoc), "Pages"), "Kids"), 0), nullptr, "Page");
    const int number = NumberOf("Contents");

    const Step exportAll = [&](QDialog& editor) {
        EXPECT_EQ(Export(editor, {}), QpdfDecodedStream(encrypted, number));
        // The encoded form is chosen last and wins: the hexadecimal choices before it must leave
        // no trace in the output.
        EXPECT_EQ(Export(editor, {"IDC_HEX", "IDC_FORMATTED", "IDC_ENCODED"}), RawData(encrypted, number));
        const QByteArray stored = Export(editor, {"IDC_ENCRYPTED"});
        EXPECT_NE(stored, RawData(encrypted, number));
        // Looking the bytes up in the file itself proves that nothing was decrypted. A writer may
        // or may not put a line break before endstream, so both are accepted.
        EXPECT_TRUE(ReadWholeFile(encrypted).contains("stream\n" + stored + "endstream")
                    || ReadWholeFile(encrypted).contains("stream\n" + stored + "\nendstream"));
    };
    Look(exportAll, "Contents");
}

TEST_F(StreamSaving, TheHexadecimalStringHasThreeLayoutsAndNoUnicodeMark)
{
    // The two leading bytes are the Unicode mark, which is left out of the output. That leaves 16
    // bytes for the first line and 10 for the second, split into 8 and 2.
    OpenStream("", "\xFE\xFF" + QByteArray(16, '\xAB') + "0123456789");
    const QByteArray group = QByteArray("AB").repeated(8);
    Look([&](QDialog& editor) {
        EXPECT_EQ(Export(editor, {"IDC_HEX"}), group + group + "30313233343536373839");
        EXPECT_EQ(Export(editor, {"IDC_HEX", "IDC_FORMATTED"}), group + "  " + group + "\r\n3031323334353637  3839");
        // Addresses count bytes from after the mark, so the second line starts at 0x10, which is
        // 16.
        EXPECT_EQ(Export(editor, {"IDC_HEX", "IDC_FORMATTED", "IDC_ADDRESSES"}),
                  "<0x00> " + group + "  " + group + "\r\n<0x10> 3031323334353637  3839");
    });
}

TEST_F(StreamSaving, UnreadableDataIsSavedOnlyAsItIsEncoded)
{
    OpenStream("/Filter /FlateDecode", "not deflated");
    WriteWholeFile(target + ".txt", "precious");
    // The first message comes up as the editor opens, so it is queued before Look.
    dialogs.ExpectMessage("cannot be read");
    Look([&](QDialog& editor) {
        dialogs.Expect<CDlgSaveAsType>([](QDialog& dialog) {
            EXPECT_FALSE(IsEnabled(dialog, "IDC_JS_ICON"));
            PressOk(dialog);
        });
        // The file exists already, so the dialog is worked by hand with its overwrite question
        // turned off. The cast is needed because accept is protected in QFileDialog but public in
        // QDialog.
        dialogs.Expect<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            SetText(dialog, "fileNameEdit", target);
            static_cast<QDialog&>(dialog).accept();
        });
        dialogs.ExpectMessage("cannot be read");
        Press(editor, "IDC_SAVE");
        // A save that fails must leave the old file as it was.
        EXPECT_EQ(ReadWholeFile(target + ".txt"), "precious");
        EXPECT_EQ(Export(editor, {"IDC_ENCODED"}), "not deflated");
    });
}

TEST_F(StreamSaving, AFileThatCannotBeWrittenIsAskedForAgain)
{
    OpenStream("", "a");
    Look([&](QDialog& editor) {
        ExpectForm({"IDC_HEX"});
        // No file can be created in /proc, not even by root. The message names the path with its
        // suffix, and the file dialog then comes up again.
        dialogs.ExpectFile("/proc/exported");
        dialogs.ExpectMessage("/proc/exported.txt");
        dialogs.ExpectFile(target);
        Press(editor, "IDC_SAVE");
    });
    EXPECT_EQ(ReadWholeFile(target + ".txt"), "61");
}

TEST_F(StreamSaving, TheIconIsAScriptWithThePickedColoursTransparent)
{
    OpenImage();
    // Nine white pixels of eight digits each, 72 in all.
    const std::string white(std::size_t{9} * 8, 'F');
    const auto pickFirst = [](QDialog& picker) {
        Press(picker, "IDC_PICK_ADD");
        ClickPixel(Find<CMVImageCtrl>(picker), 0);
    };

    const QByteArray script = ExportIcon([&](QDialog& picker) {
        pickFirst(picker);
        PressOk(picker);
    });
    // The first line holds 80 digits: 24 of the coloured pixels and 56 of the white ones, with 16
    // left for the second. At the default tolerance the first two pixels get alpha 00, and the
    // third stays opaque.
    EXPECT_THAT(script.toStdString(),
                StartsWith("var strLongHexData = \r\n\"000ACAFF000CC8FFFF0ECAFF" + white.substr(16)
                           + "\" +\r\n\"FFFFFFFFFFFFFFFF\";\r\n\r\nvar nBytePos = 0;"));
    EXPECT_EQ(ReadIcon(script), "12,1,000ACAFF000CC8FFFF0ECAFF," + white + ',');

    // With no tolerance only the picked colour itself turns transparent.
    EXPECT_THAT(ReadIcon(ExportIcon([&](QDialog& picker) {
                    pickFirst(picker);
                    Find<QSlider>(picker, "IDC_TOLERANCE").setValue(0);
                    PressOk(picker);
                })),
                HasSubstr(",000ACAFFFF0CC8FF"));
    // Cancelling the picker does not cancel the save: the icon is written with each pixel opaque.
    EXPECT_THAT(ReadIcon(ExportIcon([&](QDialog& picker) {
                    pickFirst(picker);
                    PressCancel(picker);
                })),
                HasSubstr(",FF0ACAFFFF0CC8FF"));
    EXPECT_FALSE(IsModified());
}

TEST_F(StreamSaving, EveryFormHasAnAccessKeyOfItsOwn)
{
    OpenImage();
    Look([&](QDialog& editor) {
        dialogs.Expect<CDlgSaveAsType>([](QDialog& dialog) {
            EXPECT_THAT(MissingAccessKeys(dialog), IsEmpty());
            // Cancelling here ends the save, so no file dialog is queued.
            PressCancel(dialog);
        });
        Press(editor, "IDC_SAVE");
    });
}

TEST_F(StreamSaving, AnIconThatCannotBeDrawnIsNotWritten)
{
    OpenStream("/Subtype /Form", "");
    Look([&](QDialog& editor) {
        ExpectForm({"IDC_JS_ICON", "IDC_USE_MASK"});
        // The failure shows only after a file name was given, and even then no file may be left
        // behind.
        dialogs.ExpectFile(target);
        dialogs.ExpectMessage("Failed durring Render");
        Press(editor, "IDC_SAVE");
    });
    EXPECT_FALSE(QFile::exists(target + ".js"));
}

TEST_F(StreamSaving, ThePickerAddsRemovesAndPreviewsColours)
{
    OpenImage();
    ExportIcon([](QDialog& dialog) {
        // This refers to the picker's own list, so the checks below see each click.
        const std::vector<QRgb>& colors = static_cast<CDlgColorPicker&>(dialog).GetMask().colors;
        auto& view = Find<CMVImageCtrl>(dialog);
        const auto shownAt = [&](int x) {
            const QImage shown = view.viewport()->grab().toImage();
            // A grab is measured in device pixels, so the point is scaled to match on dense
            // screens.
            return shown.pixelColor(PointOf(view, x) * shown.devicePixelRatio());
        };

        // None of these clicks may pick: the first comes before a mode is chosen, the second
        // misses the picture, and the third is made with Space held down.
        ClickPixel(view, 0);
        Press(dialog, "IDC_PICK_ADD");
        ClickPixel(view, -20);
        QTest::keyPress(&view, Qt::Key_Space);
        ClickPixel(view, 0);
        QTest::keyRelease(&view, Qt::Key_Space);
        EXPECT_THAT(colors, IsEmpty());

        QTest::mouseMove(dialog.windowHandle(), view.viewport()->mapTo(&dialog, PointOf(view, 1)));
        EXPECT_EQ(TextOf(dialog, "IDC_HOVER_COLOR"), "R=0x0C G=0xC8 B=0xFF");
        // The first pixel is clicked twice but its colour is listed once.
        for (const int x : {0, 0, 5})
            ClickPixel(view, x);
        EXPECT_THAT(colors, ElementsAre(0xFF0ACAFF, 0xFFFFFFFF));
        // The preview shows masked pixels in black. The second pixel was never clicked, but lies
        // within the tolerance of the first; the third does not.
        EXPECT_EQ(shownAt(1), Qt::black);
        EXPECT_EQ(shownAt(2), QColor(0x0E, 0xCA, 0xFF));

        Press(dialog, "IDC_PICK_REMOVE");
        // Removal goes by the exact colour: the second pixel only resembles the listed one, so
        // clicking it removes nothing, while white goes.
        for (const int x : {1, 5})
            ClickPixel(view, x);
        EXPECT_THAT(colors, ElementsAre(0xFF0ACAFF));
        Press(dialog, "IDC_CLEAR_MASK");
        EXPECT_EQ(shownAt(0), QColor(0x0A, 0xCA, 0xFF));
        PressOk(dialog);
    });
}

} // namespace
