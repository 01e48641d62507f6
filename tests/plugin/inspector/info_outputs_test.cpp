/*
 * Tests the ways out for the info text (clipboard, text file, printer, note and callout
 * annotations) and the extraction of an image to a file. A test shows a small document built in
 * memory and mostly runs a context menu command at kSpot; the dialogs that the command opens are
 * queued before the click, in the order they come. Results are read back from the open document,
 * from the bytes on disk, or through separate programs such as pdftotext, pdfimages and qpdf.
 * NextTextLine is tested alone, with no document shown.
 */
#include "info_test.h"
#include "plugin/inspector/info/info_outputs.h"
#include "plugin/inspector/spanner_tool.h"
#include "plugin/util/cos_access.h"
#include "plugin/util/cos_utils.h"
#include "plugin/util/text.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QXmlStreamReader>

namespace {

class InfoOutputs : public InfoTest {
protected:
    // The widget spans 100 to 160 across and 200 to 260 up, so kSpot is its centre. Its name is
    // UTF-16 with a byte order mark and holds Ω and €: one character that Windows-1252 lacks and
    // one that it has, which the file test relies on.
    void ShowField(const QByteArray& pageEntries = {})
    {
        Show("", "", pageEntries + " /Annots [<< /Subtype /Widget /Rect [100 200 160 260] /T <FEFF03A920AC> >>]");
    }

    // Index 1 is right as long as ShowField's widget, at index 0, is the one annotation the page
    // starts with.
    CosObj NewAnnot() { return PDModel::AnnotAt(AcroView::PageOf(bench.PageView()), 1).object; }

    static QList<double> Numbers(CosObj dict, std::string_view key)
    {
        QList<double> numbers;
        ForEachEntry(EntryOf(dict, key),
                     [&](CosObj number, CosObj) { numbers << AcroSupport::FixedToFloat(Cos::FixedValue(number)); });
        return numbers;
    }

    /// Waits until the page window shows more of the annotations' colour than that.
    bool ShowsAnnotColor(double count)
    {
        // The event loop runs between the looks, so a pending repaint gets its turn; after the
        // default timeout the result is false.
        return QTest::qWaitFor([&] { return CountAnnotColor(Screen()) > count; });
    }

    struct Word {
        int page;
        QRectF box;
        QString text;
    };

    /// The words of a PDF file, each in the box that another reader finds for it, in points from the top left.
    static std::vector<Word> PrintedWords(const QString& path)
    {
        std::vector<Word> words;
        int page = 0;
        QXmlStreamReader reader(RunTool("pdftotext", {"-bbox", path, "-"}).output);
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto number = [&](const char* name) { return reader.attributes().value(name).toDouble(); };
            if (reader.name() == u"page") {
                // The output gives pages no number, so they are counted as they open, from 1.
                ++page;
            } else if (reader.name() == u"word") {
                // The box has to be built before the text is read, because readElementText moves
                // the reader to the end tag, where the attributes are gone.
                const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
                words.push_back({page, box, reader.readElementText()});
            }
        }
        return words;
    }

    /// The numbers of an entry of a saved object, as qpdf reads them.
    static QList<double> SavedNumbers(const QString& path, int object, const QString& key)
    {
        // Under "qpdf" lies an array: element 0 describes the file, element 1 maps keys such as
        // "obj:7 0 R" to objects. A key that is not there yields an empty list and no error, so
        // callers check the size before they index.
        const ToolResult result =
            RunTool("qpdf", {"--json=2", "--json-key=qpdf", QString("--json-object=%1").arg(object), path});
        const QJsonValue dict = QJsonDocument::fromJson(result.output)["qpdf"][1][QString("obj:%1 0 R").arg(object)];
        QList<double> numbers;
        for (const QJsonValue number : dict["value"]["/" + key].toArray())
            numbers << number.toDouble();
        return numbers;
    }

    /// Where a box on the page of the fixture is shown, in points from the top left, as PrintedWords has it.
    static QRectF ShownOnPage(const QRectF& box, int rotation)
    {
        constexpr double kWidth = 612;
        constexpr double kHeight = 792;
        // PDF counts y from the bottom, the result from the top. The point (130, 230) is shown at
        // (130, 562) upright, at (230, 130) after a quarter turn clockwise and at (482, 230)
        // upside down.
        const auto shown = [&](QPointF point) {
            switch (rotation) {
            case 90: return QPointF(point.y(), point.x());
            case 180: return QPointF(kWidth - point.x(), point.y());
            default: return QPointF(point.x(), kHeight - point.y());
            }
        };
        // The upright and the upside-down case each flip one axis, which leaves a negative width
        // or height; without normalized, growing the box with adjusted would go wrong.
        return QRectF(shown(box.topLeft()), shown(box.bottomRight())).normalized();
    }

    // A pixel counts when its red is 168 to 172 and its blue exactly 255; green is not looked at.
    static int CountAnnotColor(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += std::abs(qRed(image.pixel(x, y)) - 170) < 3 && qBlue(image.pixel(x, y)) == 255;
        }
        return count;
    }
};

TEST_F(InfoOutputs, ToTheClipboard)
{
    ShowField();
    Choose({"Save Info Text", "To Clipboard"});
    EXPECT_THAT(QApplication::clipboard()->text(), Holds("Field Name: Ω€\n   BBox"));
}

TEST_F(InfoOutputs, ToAFileAndAskingAgainAfterAFailure)
{
    ShowField();
    // The first path cannot be created under /proc, the message names it, and the file dialog then
    // comes back for another try.
    Choose({"Save Info Text", "To File"}, [&] {
        dialogs.ExpectFile("/proc/info.txt");
        dialogs.ExpectMessage("/proc/info.txt");
        dialogs.ExpectFile(bench.TempPath("info"));
    });
    // The file has CR LF line ends and one byte to a character: € becomes 0x80 as in Windows-1252,
    // and Ω, which has no place there, a question mark. The name typed as "info" has gained its
    // extension.
    EXPECT_EQ(ReadWholeFile(bench.TempPath("info.txt")),
              "Annotation: (Widget:)\r\n   Field Name: ?\x80\r\n   BBox: x=100.00, y=200.00, w=60.00, h=60.00\r\n");
}

TEST_F(InfoOutputs, ToAFileGivesANameWithoutExtensionTheTextOne)
{
    ShowField();
    // The extension is added under the All Files filter too, but a name that brings its own, such
    // as named.log, is kept.
    const struct {
        QString typed, filter, written;
    } cases[] = {
        {"plain", "Text Files(*.txt)", "plain.txt"},
        {"any", "All Files(*)", "any.txt"},
        {"named.log", "All Files(*)", "named.log"},
    };
    for (const auto& row : cases) {
        Choose({"Save Info Text", "To File"}, [&] { dialogs.ExpectFile(bench.TempPath(row.typed), row.filter); });
        EXPECT_TRUE(QFile::exists(bench.TempPath(row.written))) << row.written.toStdString();
    }
    EXPECT_FALSE(QFile::exists(bench.TempPath("any")));
}

TEST(NextTextLine, EndsALineAtAFeedOrWhereNoneFollowsAtAReturn)
{
    // A feed further on wins over an earlier return: the text with both gives "one\rtwo" and
    // position 8, one past the feed. Without a feed ahead the return ends the line. A rest with no
    // end mark is not handed out as a line: from 4 in "one\rtwo" come an empty line and position
    // 0.
    const struct {
        QString text;
        qsizetype from;
        QString line;
        qsizetype next;
    } cases[] = {
        {"one\ntwo\n", 0, "one", 4},   {"one\ntwo\n", 4, "two", 8},
        {"one\r\ntwo", 0, "one\r", 5}, {"one\rtwo\nthree", 0, "one\rtwo", 8},
        {"one\rtwo", 0, "one", 4},     {"one\rtwo", 4, "", 0},
        {"\none", 1, "", 1},           {"one\n", 4, "", 0},
        {"one\n", -1, "", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(QDebug::toString(row.text).toStdString() + " from " + std::to_string(row.from));
        qsizetype position = row.from;
        EXPECT_EQ(NextTextLine(row.text, position), row.line);
        EXPECT_EQ(position, row.next);
    }
}

TEST_F(InfoOutputs, PrintsEachLineOneStepBelowTheOneBeforeAndTheFirstBelowTheHeader)
{
    ShowField();
    const QString path = bench.TempPath("printed.pdf");
    double step = 0;
    int rowsPerPage = 0;
    // This runs while PrintInfoText has the dialog open, so step and rowsPerPage stay 0 until that
    // call.
    dialogs.Expect<QPrintDialog>([&](QPrintDialog& dialog) {
        SetText(dialog, "filename", path);
        PressOk(dialog);
        // The step is the height of this text and a fifth of it, in whole pixels; the header takes a line of the page.
        QPrinter& printer = *dialog.printer();
        const int height = QFontMetrics(QApplication::font(), &printer).size(0, " PDFVellumKit ").height();
        // The division drops the fraction: a height of 24 gives 24 + 4 = 28 pixels, not 28.8. A
        // fraction kept here would add up from row to row and exceed the tolerance below.
        const int stepInPixels = height + height / 5;
        step = stepInPixels * 72.0 / printer.resolution();
        rowsPerPage = static_cast<int>(printer.pageRect(QPrinter::Point).height() / step) - 1;
    });

    // A return ends a line where no line feed follows it.
    QStringList rows;
    for (int number = 0; number < 80; ++number)
        rows += QString("Line%1").arg(number);
    PrintInfoText(rows.join('\n') + "\n\nCharlie\rDelta");
    rows << ""
         << "Charlie"
         << "Delta";
    // There are 83 rows: 80 numbered ones, an empty one, Charlie and Delta. They have to overflow
    // one page, or the change of page goes unchecked.
    ASSERT_GT(rowsPerPage, 20);
    ASSERT_LT(rowsPerPage, rows.size());

    std::map<int, QRectF> headers;
    // emplace keeps an entry that is already there, so both maps hold the first sighting of a
    // word.
    std::map<QString, Word> firstWords;
    for (const Word& word : PrintedWords(path)) {
        if (word.text == "Object")
            headers.emplace(word.page, word.box);
        firstWords.emplace(word.text, word);
    }
    ASSERT_EQ(headers.size(), 2);
    for (int index = 0; index < rows.size(); ++index) {
        // An empty row prints no word, yet its index counts: Charlie has to come two rows after
        // Line79.
        if (rows[index].isEmpty())
            continue;
        SCOPED_TRACE(rows[index].toStdString());
        ASSERT_TRUE(firstWords.contains(rows[index]));
        const Word& word = firstWords.at(rows[index]);
        // With 50 rows to a page, index 50 gives page 2 and remainder 0, one step below that
        // page's header.
        const int page = index / rowsPerPage + 1;
        ASSERT_EQ(word.page, page);
        EXPECT_NEAR(word.box.top(), headers[page].top() + (index % rowsPerPage + 1) * step, 0.1);
        EXPECT_NEAR(word.box.left(), headers[page].left(), 0.1);
    }
}

TEST_F(InfoOutputs, PrintsEveryLineUnderAHeaderOnEachPage)
{
    ShowField();
    const QString printed = bench.TempPath("printed.pdf");
    Choose({"Save Info Text", "Print..."}, [&] { dialogs.ExpectPrint(printed); });
    EXPECT_THAT(PdfToText(printed), Holds("BBox: x=100.00"));

    dialogs.ExpectPrint(bench.TempPath("long.pdf"));
    // Enough short lines for more than one page, one line too wide for the paper, and a last line
    // without an end mark, which must be printed all the same.
    PrintInfoText(QString("Line\n").repeated(150) + QString("4D ").repeated(255) + "...\nUnended");
    const QString text = PdfToText(bench.TempPath("long.pdf"));
    EXPECT_EQ(text.count("Line"), 150);
    EXPECT_EQ(text.count("4D"), 255) << "a long line wraps";
    EXPECT_THAT(text, Holds("Unended"));
    // pdftotext ends a page with a form feed, so counting feeds counts pages.
    EXPECT_GT(text.count('\f'), 1);
    EXPECT_EQ(text.count("Object Data: test.pdf"), text.count('\f'));
}

TEST_F(InfoOutputs, ToANoteOnTheClick)
{
    g_showInfoPopups = false;
    ShowField();
    // Taken before the command, since the note will cover this spot and a later hit could find it
    // in place of the field.
    const QString text = TextAt();
    EXPECT_EQ(CountAnnotColor(Screen()), 0);
    Choose({"Save Info Text", "To Note Annotation"});
    EXPECT_TRUE(ShowsAnnotColor(200));

    const CosObj note = NewAnnot();
    EXPECT_EQ(NameOf(EntryOf(note, "Subtype")), "Text");
    EXPECT_EQ(PdfTextToCString(Cos::StringValue(EntryOf(note, "Contents"))), text);
    // A square of 20 points centred on the click: 130 - 10 = 120 and 230 - 10 = 220 give its lower
    // left corner.
    EXPECT_THAT(Numbers(note, "Rect"), testing::Pointwise(testing::DoubleNear(1), {120.0, 220.0, 140.0, 240.0}));
    EXPECT_EQ(IntegerEntry(note, "F"), ANNOT_PRINT);
    EXPECT_EQ(IntegerEntry(note, "Rotate"), std::nullopt);
    EXPECT_GT(CountAnnotColor(DrawnElsewhere(SaveCopy())), 200);
}

TEST_F(InfoOutputs, ToACalloutThatRunsFromTheClickToItsBox)
{
    g_showInfoPopups = false;
    for (const int rotation : {0, 90, 180}) {
        SCOPED_TRACE(rotation);
        ShowField("/Rotate " + QByteArray::number(rotation));
        Choose({"Save Info Text", "To Free Text Annotation"});
        const CosObj callout = NewAnnot();
        EXPECT_EQ(IntegerEntry(callout, "Rotate").value_or(0), rotation);
        const QString saved = SaveCopy();

        // /RD tells how far the box lies inside /Rect: from the left, the top, the right and the bottom.
        const int number = Cos::ObjectNumber(callout);
        const QList<double> rect = SavedNumbers(saved, number, "Rect");
        const QList<double> margins = SavedNumbers(saved, number, "RD");
        const QList<double> line = SavedNumbers(saved, number, "CL");
        // A missing entry comes back as an empty list, and the indexing below would run past its
        // end.
        ASSERT_EQ(rect.size(), 4);
        ASSERT_EQ(margins.size(), 4);
        ASSERT_EQ(line.size(), 6);
        // The smaller y is the bottom in PDF, so it takes the fourth margin and the top takes the
        // second. /Rect [100 200 300 400] with /RD [5 10 15 20] gives a box from (105, 220) to
        // (285, 390).
        const QRectF box(QPointF(rect[0] + margins[0], rect[1] + margins[3]),
                         QPointF(rect[2] - margins[2], rect[3] - margins[1]));
        const QPointF end(line[4], line[5]);
        // /CL holds start, knee and end as pairs of x and y. The start is at the click, the knee
        // outside the box, and the end within 2 points of the box's edge, which the grown and the
        // shrunken box test together.
        EXPECT_LT(QLineF(kSpot, {line[0], line[1]}).length(), 2);
        EXPECT_FALSE(box.contains(line[2], line[3]));
        EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(end) && !box.adjusted(2, 2, -2, -2).contains(end));

        EXPECT_TRUE(ShowsAnnotColor(box.width() * box.height() / 2));
        EXPECT_GT(CountAnnotColor(DrawnElsewhere(saved)), box.width() * box.height() / 2);
        EXPECT_THAT(PdfToText(saved), Holds("Annotation: (Widget:)"));
        const QRectF shown = ShownOnPage(box, rotation).adjusted(-1, -1, 1, 1);
        const std::vector<Word> words = PrintedWords(saved);
        // Without this count the loop would pass on a file with no words. The page's own content
        // is empty, so a word outside the box is callout text that spilled over.
        EXPECT_GT(words.size(), 3);
        for (const Word& word : words)
            EXPECT_TRUE(shown.contains(word.box)) << word.text.toStdString();
    }
}

TEST_F(InfoOutputs, ACalloutStaysOnThePage)
{
    ShowField("/MediaBox [0 190 500 270]");
    Choose({"Save Info Text", "To Free Text Annotation"});

    const QList<double> rect = Numbers(NewAnnot(), "Rect");
    // The page is just 80 points high here. The outer rectangle is its media box grown by one
    // point on each side.
    EXPECT_TRUE(QRectF(-1, 189, 502, 82).contains(QRectF(QPointF(rect[0], rect[1]), QPointF(rect[2], rect[3]))));
}

class ImageExtraction : public InfoTest {
protected:
    // The matrix turns the image a quarter: its width runs 90 points up the page and its height 60
    // points to the left, which covers 100 to 160 by 200 to 290 and so kSpot.
    void ShowImage(const QByteArray& entries, const QByteArray& data)
    {
        const int image = pdf.AddStream("/Subtype /Image /BitsPerComponent 8 /ColorSpace /DeviceRGB " + entries, data);
        Show("0 90 -60 0 160 200 cm /Im Do", "/XObject << /Im " + Ref(image) + " >>");
    }

    static QByteArray Jpeg()
    {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer buffer;
        EXPECT_TRUE(image.save(&buffer, "JPEG"));
        return buffer.data();
    }

    void Extract(const QString& name, const QString& filter)
    {
        Choose({"Extract Image..."}, [&] { dialogs.ExpectFile(bench.TempPath(name), filter); });
    }
};

TEST_F(ImageExtraction, AJpegIsWhatAnotherReaderExtractsAlsoWhenEncrypted)
{
    ShowImage("/Width 16 /Height 8 /Filter [/DCTDecode]", Jpeg());
    Extract("plain", "JPEG(*.jpg)");
    const QString encrypted = bench.TempPath("encrypted.pdf");
    QpdfEncrypt(SaveCopy(), encrypted);
    Show(bench.Open(encrypted));
    Extract("decrypted.jpeg", "JPEG(*.jpg)");

    // With -j a JPEG stream is written as it stands. Equal bytes therefore show that the plugin
    // encoded nothing anew and, for the second file, that it decrypted the data.
    RunTool("pdfimages", {"-j", encrypted, bench.TempPath("theirs")});
    const QByteArray theirs = ReadWholeFile(bench.TempPath("theirs-000.jpg"));
    EXPECT_EQ(ReadWholeFile(bench.TempPath("plain.jpg")), theirs);
    EXPECT_EQ(ReadWholeFile(bench.TempPath("decrypted.jpeg")), theirs);
}

TEST_F(ImageExtraction, ABitmapHoldsTheImagesOwnPixels)
{
    ShowImage("/Width 3 /Height 2", QByteArray::fromHex("FF0000 00FF00 0000FF 102030 FFFFFF 000000"));
    Extract("image", "Bitmap(*.bmp)");

    // The rows run from the bottom up, in blue, green and red, and are padded to four bytes.
    const QByteArray file = ReadWholeFile(bench.TempPath("image.bmp"));
    // The headers take 14 + 40 = 54 bytes. A row of three pixels is 9 bytes padded to 12, so the
    // upper row starts at 66.
    EXPECT_EQ(file.mid(54, 9), QByteArray::fromHex("302010 FFFFFF 000000"));
    EXPECT_EQ(file.mid(66, 9), QByteArray::fromHex("0000FF 00FF00 FF0000"));
    EXPECT_EQ(QImage::fromData(file, "BMP").size(), QSize(3, 2));
    EXPECT_FALSE(IsModified());
}

TEST_F(ImageExtraction, OffersJpegOnlyForAPlainJpegAndTakesCancelQuietly)
{
    // The JPEG lies inside a Flate layer, so the stream's bytes are not a JPEG file as they stand.
    ShowImage("/Width 16 /Height 8 /Filter [/FlateDecode /DCTDecode]", Deflate(Jpeg()));
    Choose({"Extract Image..."}, [&] {
        dialogs.Expect<QFileDialog>([](QFileDialog& dialog) {
            EXPECT_EQ(dialog.nameFilters(), QStringList{"Bitmap(*.bmp)"});
            static_cast<QDialog&>(dialog).reject();
        });
    });
}

TEST_F(ImageExtraction, ReportsAFileThatWasNotWritten)
{
    // The failures are a path that cannot be written, once for each format, an image without
    // pixels, and a stream whose /F puts its data in an outside file. Unlike the text command, no
    // second file dialog is expected after the message.
    const struct {
        QByteArray entries;
        QString path, filter;
    } cases[] = {
        {"/Width 16 /Height 8", "/proc/image", "Bitmap(*.bmp)"},
        {"/Width 16 /Height 8", "/proc/image", "JPEG(*.jpg)"},
        {"/Width 0 /Height 0", bench.TempPath("empty.bmp"), "Bitmap(*.bmp)"},
        {"/Width 16 /Height 8 /F (elsewhere.jpg)", bench.TempPath("external.jpg"), "JPEG(*.jpg)"},
    };
    for (const auto& row : cases) {
        ShowImage(row.entries + " /Filter /DCTDecode", Jpeg());
        Choose({"Extract Image..."}, [&] {
            dialogs.ExpectFile(row.path, row.filter);
            dialogs.ExpectMessage("Failure During Save");
        });
        EXPECT_FALSE(QFile::exists(row.path));
    }
}

} // namespace
