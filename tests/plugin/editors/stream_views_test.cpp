/*
 * Drives the stream editor dialog over PDFs that are built in memory, and checks which views it
 * offers, what each one shows, and that looking changes nothing. A test first builds and opens a
 * document, then sets the preference globals it depends on, and opens the editor last, since the
 * editor's first view depends on them. The checks run inside callbacks while the dialog is open;
 * messages and further dialogs have to be queued before the press that raises them. CombinedView
 * does the same for a page whose contents are several streams joined for display.
 */
#include "stream_test.h"
#include "support/tree_driver.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QSlider>

namespace {

using namespace testing;
using StreamViews = StreamTest;

// The box gives the picture its size: 40 by 20 unscaled, and 80 by 40 once the zoom test has
// doubled it.
const QByteArray kForm = "/Type /XObject /Subtype /Form /BBox [0 0 40 20]";
// Two gray pixels of 8 bits each, so two bytes of data, such as "ab", fill the image exactly.
const QByteArray kGrayImage = "/Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray";

/// The views that can be chosen by their initials, the one that is shown in brackets.
QString Views(QDialog& editor)
{
    QString views;
    // Disabled buttons are left out, so a missing initial means that the view cannot be chosen.
    // With text shown, XML and hex enabled and the rendered view disabled, the result is "[T]XH".
    for (const QAbstractButton* const button : Find<QButtonGroup>(editor, "views").buttons()) {
        if (button->isEnabled())
            views += QString(button->isChecked() ? "[%1]" : "%1").arg(button->text().remove('&').front());
    }
    return views;
}

TEST_F(StreamViews, OpenAsTheKindOfStreamAndThePreferenceSay)
{
    Open("<< /Plain " + Ref(pdf.AddStream("", "text")) + " /Form " + Ref(pdf.AddStream(kForm, "")) + " /Image "
         + Ref(pdf.AddStream(kGrayImage, "ab")) + " /NoBox " + Ref(pdf.AddStream("/Subtype /Form", "")) + " >>");
    const auto objectCount = CountObjects();
    // Each row has the key, the preference for text, and the expected views. A form starts as a
    // picture unless the preference asks for text, and keeps R enabled either way. An image offers
    // neither T nor X, so there the same preference falls back to H. /NoBox is a form without a
    // /BBox, and gets the views of a plain stream.
    const std::tuple<QString, bool, QString> cases[] = {
        {"Plain", false, "[T]XH"}, {"Form", false, "TXH[R]"}, {"Form", true, "[T]XHR"},
        {"Image", false, "H[R]"},  {"Image", true, "[H]R"},   {"NoBox", false, "[T]XH"},
    };
    for (const auto& [key, asText, views] : cases) {
        g_forceTextXObject = asText;
        const Step check = [&](QDialog& editor) {
            EXPECT_EQ(editor.windowTitle(), key + " - Stream Data View");
            EXPECT_EQ(Views(editor), views) << key.toStdString();
            // Whether the picture is shown decides the rest: zoom is visible with it, and editing
            // is enabled without it.
            const bool rendered = views.contains("[R]");
            EXPECT_EQ(PaneOf(editor).IsImageMode(), rendered);
            EXPECT_EQ(Find(editor, "IDC_ZOOM").isVisible(), rendered);
            EXPECT_EQ(IsEnabled(editor, "IDC_EDIT"), !rendered);
            PressOk(editor);
        };
        // OK on an untouched stream has to report no change. The count below also shows that no
        // replacement object was added on the way.
        EXPECT_FALSE(Edit(check, key));
    }
    EXPECT_EQ(CountObjects(), objectCount);
    EXPECT_FALSE(IsModified());
}

TEST_F(StreamViews, DataInAFileIsShownInTheTextViewInPlaceOfThePicture)
{
    const QString path = bench.TempPath("drawing");
    WriteWholeFile(path, "0 0 5 5 re f");
    Open("<< /External " + Ref(pdf.AddStream(kForm + " /F (outside.bin)", "")) + " /ExternalImage "
         + Ref(pdf.AddStream(kGrayImage + " /F (outside.bin)", "")) + " /Inside "
         + Ref(pdf.AddStream(kForm, "0 0 20 20 re f")) + " >>");
    g_forceTextXObject = false;
    // What has to hold whenever the data is in a file, whichever view carries the message: no
    // picture and no picture controls, but editing stays possible.
    const auto expectFileShown = [](QDialog& editor, const QString& views, const QString& text) {
        EXPECT_EQ(Views(editor), views);
        EXPECT_FALSE(PaneOf(editor).IsImageMode());
        EXPECT_EQ(ShownText(editor), text);
        EXPECT_FALSE(Find(editor, "IDC_BACKGROUND").isVisible());
        EXPECT_FALSE(Find(editor, "IDC_ZOOM").isVisible());
        EXPECT_TRUE(IsEnabled(editor, "IDC_EDIT"));
    };
    const QString stored = "Data is stored in an external file: \n\n outside.bin";
    Look([&](QDialog& editor) { expectFileShown(editor, "[T]XH", stored); }, "External");
    // An image has no text view, so the same message appears in the only view that is left, H.
    Look([&](QDialog& editor) { expectFileShown(editor, "[H]", stored); }, "ExternalImage");

    Look(
        [&](QDialog& editor) {
            ASSERT_EQ(Views(editor), "TXH[R]");
            // This stream starts with data of its own and is drawn; naming a source file in the
            // advanced dialog is enough to take the picture away, before anything is built.
            Advanced(editor, [&](QDialog& dialog) {
                Press(dialog, "IDC_SOURCE_FILE");
                SetText(dialog, "IDC_PATH", path);
            });
            expectFileShown(editor, "[T]XH", "Data is loaded from a file: \n\n " + path);
            // Once built, the stream holds the file's data, and can be drawn again.
            Press(editor, "IDC_CREATE");
            // R is enabled again, but the editor stays in the text view that it had switched to.
            EXPECT_EQ(Views(editor), "[T]XHR");
            EXPECT_EQ(ShownText(editor), "0 0 5 5 re f");
        },
        "Inside");
}

TEST_F(StreamViews, EveryButtonHasAnAccessKeyOfItsOwnInEachView)
{
    OpenStream(kForm, "0 0 20 20 re f");
    Look([&](QDialog& editor) {
        // The visible controls differ between the two views, zoom for one, so a clash of keys
        // could occur in one view and not in the other.
        for (const char* const view : {"IDC_VIEW_RENDERED", "IDC_VIEW_TEXT"}) {
            Press(editor, view);
            // The pane is the first stop of Tab.
            EXPECT_THAT(MissingAccessKeys(editor), IsSubsetOf({"TextView"})) << view;
        }
    });
}

TEST_F(StreamViews, TextShowsZerosAndTheDumpFollowsTheWidth)
{
    // The length of 3 has to be given, or the array would end at the zero byte. With the 97
    // letters the data is 100 bytes long, which the decoded length has to show.
    const QByteArray data = QByteArray("a\0\xE9", 3) + QByteArray(97, 'b');
    OpenStream("/Filter /FlateDecode", Deflate(data));
    Look([&](QDialog& editor) {
        EXPECT_EQ(TextOf(editor, "IDC_STREAM_LENGTH").toInt(), Deflate(data).size());
        EXPECT_EQ(TextOf(editor, "IDC_DECODED_LENGTH"), "100");
        // The zero byte appears as €, so that it neither ends the text nor vanishes; 0xE9 is read
        // as é.
        EXPECT_EQ(ShownText(editor).left(4), "a€éb");

        Press(editor, "IDC_VIEW_HEX");
        // At the first width a line has 16 bytes in two groups of eight, so the second line is
        // labelled <0x10>.
        EXPECT_THAT(ShownText(editor).toStdString(), StartsWith("<0x00> 6100E96262626262  6262626262626262  \n<0x10>"));
        editor.resize(editor.size() + QSize(100, 0));
        // The dump is not expected to be laid out anew at once; the wait lets events run until the
        // old label is gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ShownText(editor).contains("<0x10>"); }));
        // The label of the second line is the number of bytes in the first, in hexadecimal: 24
        // bytes to the line would give <0x18>.
        EXPECT_TRUE(ShownText(editor).contains(QString("\n<0x%1>").arg(PaneOf(editor).HexBytesPerLine(), 0, 16)));
    });
}

TEST_F(StreamViews, XmlIsIndentedInItsOwnCharactersOrShownAsItIs)
{
    const QByteArray hostile = "<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>";
    // The first four rows are well formed and get indented: UTF-8 with a packet header, UTF-8
    // whose leading byte order mark is dropped, a lone 0xE9 that is not valid UTF-8 and is read as
    // é, and UTF-16. The others come out as they went in: a tag that is not closed, a zero byte
    // between two roots, and a document with an external entity, whose reference must not be
    // replaced by the contents of a file.
    const std::pair<QByteArray, QString> cases[] = {
        {"<?xpacket begin='\uFEFF'?><a><b>λ\\é</b></a>", "<?xpacket begin='\uFEFF'?>\n<a>\n   <b>λ\\é</b>\n</a>\n"},
        {"\uFEFF<a><b/></a>", "<a>\n   <b/>\n</a>\n"},
        {"<a>\xE9</a>", "<a>é</a>\n"},
        {QByteArray::fromHex("FEFF 003C 03BB 002F 003E"), "<λ/>\n"},
        {"<a><b>λ</a>", "<a><b>λ</a>"},
        {QByteArray("<a/>\0<b/>", 9), "<a/>€<b/>"},
        {hostile, hostile},
    };
    OpenStream("", "");
    Look([&](QDialog& editor) {
        Press(editor, "IDC_VIEW_XML");
        for (const auto& [data, shown] : cases) {
            Load(editor, data);
            EXPECT_EQ(ShownText(editor), shown);
            Press(editor, "IDC_REVERT");
        }
    });
}

TEST_F(StreamViews, ThePictureFollowsZoomAndBackground)
{
    // The red square covers the left half of the box, so the right half shows the background.
    OpenStream(kForm, "1 0 0 rg 0 0 20 20 re f");
    Look([&](QDialog& editor) {
        const PictureView& picture = PaneOf(editor).Picture();
        // Sizes are in the units of the view; a dense screen gets as many more pixels as it has.
        const auto pixels = [&](QSize size) { return size * editor.devicePixelRatio(); };
        const auto colorAt = [&](int x, int y) {
            return picture.GetImage().pixelColor(QPoint(x, y) * editor.devicePixelRatio());
        };
        auto& zoom = Find<QSlider>(editor, "IDC_ZOOM");
        // Holding the slider down imitates a drag: the value moves, but the picture keeps its size
        // until the slider is let go.
        zoom.setSliderDown(true);
        zoom.setValue(1400);
        EXPECT_EQ(picture.GetImage().size(), pixels({40, 20}));
        zoom.setSliderDown(false);
        EXPECT_EQ(picture.GetImage().size(), pixels({80, 40}));
        // The image has to carry the pixel ratio of the screen too, or a dense screen would show
        // it too large.
        EXPECT_EQ(picture.GetImage().deviceIndependentSize(), QSizeF(80, 40));
        // The key goes to another button, which shows that the shortcut works wherever the focus
        // is; one press takes 50 off the value.
        QTest::keyClick(&Find(editor, "IDC_SAVE"), Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(zoom.value(), 1350);

        Press(editor, "IDC_BKGND_BLACK");
        EXPECT_EQ(colorAt(70, 5), Qt::black);
        Press(editor, "IDC_BKGND_CUSTOM");
        dialogs.Expect<QColorDialog>([](QColorDialog& colors) {
            colors.setCurrentColor(Qt::green);
            PressOk(colors);
        });
        Press(editor, "IDC_BKGND_COLOR");
        EXPECT_EQ(colorAt(70, 5), Qt::green);
        EXPECT_EQ(colorAt(5, 5), Qt::red);
    });
    EXPECT_EQ(g_streamEditorBkGndSel, Background::Custom);
}

TEST_F(StreamViews, HugeDataIsCutForShowAndCannotBeEdited)
{
    // 1000 bytes repeated 17,000 times make 17 million decoded bytes, while the stored stream
    // stays small.
    OpenStream("/Filter /FlateDecode", Deflate((QByteArray(999, 'x') + '\n').repeated(17'000)));
    ExpectWarning("Data is too large to be fully displayed.", "OK");
    Look([&](QDialog& editor) {
        EXPECT_TRUE(ShownText(editor).endsWith("...Data Too Large"));
        // Two things happen in turn on the press: the warning, then the text editor, with a cut
        // text of its own. It is read-only, since storing a cut text would lose the rest.
        PressEdit(editor, [&] {
            ExpectWarning("Text Editor will be disabled.", "OK");
            dialogs.Expect<CDlgStreamDataEdit>([](QDialog& dialog) {
                EXPECT_TRUE(Find<ExactTextEdit>(dialog).ExactText().endsWith("...String Too Big"));
                EXPECT_TRUE(Find<ExactTextEdit>(dialog).isReadOnly());
                EXPECT_FALSE(IsEnabled(dialog, "IDC_UNICODE"));
                PressOk(dialog);
            });
        });
        EXPECT_FALSE(IsEnabled(editor, "IDC_REVERT"));
    });
}

class CombinedView : public StreamTest {
protected:
    /// The page inherits its box and its resources.
    void OpenPage(const QByteArray& contents)
    {
        const int page = pdf.Add("<< /Type /Page /Parent 2 0 R /Contents [" + contents + "] >>");
        // The page itself has neither a box nor resources, so a 60 by 30 picture and the colour
        // space /C can come only from this parent.
        pdf.Set(PdfBuilder::kPages,
                "<< /Type /Pages /Count 1 /Kids [" + Ref(page)
                    + "] /MediaBox [0 0 60 30] /Resources << /ColorSpace << /C /DeviceRGB >> >> >>");
        doc = bench.OpenBytes(pdf.Build());
    }

    // The command opens a dialog or a message at once, so the caller queues what it expects first.
    void ViewCombined() { TreeDriver(bench, doc).RunCommand("Pages/Kids/[0]/Contents", {"View Combined Streams..."}); }
};

TEST_F(CombinedView, JoinsAndDrawsTheStreamsAndChangesNothing)
{
    // The colour, the path and the fill are in separate streams, so a blue square appears only if
    // they are drawn as one. The null entry has to be passed over.
    OpenPage(Ref(pdf.AddStream("/Filter /FlateDecode", Deflate("/C cs 0 0 1 sc"))) + " null "
             + Ref(pdf.AddStream("", "0 0 30 30 re ")) + ' ' + Ref(pdf.AddStream("", "f")));
    const auto objectCount = CountObjects();
    g_forceTextContent = false;
    dialogs.Expect<CDlgEditCosStream>([](QDialog& editor) {
        const QImage picture = PaneOf(editor).Picture().GetImage();
        ASSERT_EQ(picture.size(), QSize(60, 30));
        EXPECT_EQ(picture.pixelColor(10, 10), Qt::blue);
        Press(editor, "IDC_VIEW_TEXT");
        // A line break is put after "sc", where the stream ends without white space, but not after
        // "re ", which already ends with a space.
        EXPECT_EQ(ShownText(editor), "/C cs 0 0 1 sc\n0 0 30 30 re f");
        for (const char* const button : {"IDC_EDIT", "IDC_LOAD", "IDC_ADVANCED", "IDC_CREATE"})
            EXPECT_FALSE(IsEnabled(editor, button)) << button;
        PressOk(editor);
    });
    ViewCombined();
    EXPECT_EQ(CountObjects(), objectCount);
    EXPECT_FALSE(IsModified());
}

TEST_F(CombinedView, ShiftOpensItInPlaceOfAddAndCtrlTurnsThePreferenceRound)
{
    OpenPage(Ref(pdf.AddStream("", "q Q")));
    CPDFNodeCos& contents = TreeDriver(bench, doc).Node("Pages/Kids/[0]/Contents");
    g_forceTextContent = false;
    dialogs.Expect<CDlgEditCosStream>([](QDialog& editor) {
        EXPECT_EQ(Views(editor), "[T]XHR");
        PressCancel(editor);
    });
    QWindow* const window = bench.PageWindow().window()->windowHandle();
    // The key stands in for the modifiers: sent to the window and not yet released, it makes the
    // application see Shift and Ctrl as held while AddEntry runs. Ctrl reverses the preference, so
    // the text is shown and not the picture.
    QTest::keyPress(window, Qt::Key_F20, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(contents.AddEntry());
    QTest::keyRelease(window, Qt::Key_F20, Qt::ShiftModifier | Qt::ControlModifier);
    // The release above still reports both modifiers; a click without any clears them for the
    // tests that follow.
    QTest::keyClick(window, Qt::Key_F20);
}

TEST_F(CombinedView, IsNotShownWithAStreamMissing)
{
    // The second stream claims a filter that its data does not fit. The readable first one is not
    // shown alone; a message takes the place of the editor.
    OpenPage(Ref(pdf.AddStream("", "q Q")) + ' ' + Ref(pdf.AddStream("/Filter /FlateDecode", "not deflated")));
    dialogs.ExpectMessage("cannot be read");
    ViewCombined();
}

} // namespace
