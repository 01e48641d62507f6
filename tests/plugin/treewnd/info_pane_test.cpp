/*
 * Checks the pane beside the tree, which shows either text or a drawn picture of a node. Text is
 * set directly and then copied or printed through the context menu, while pictures come from the
 * Draw Node command on a form. The picture tests then sample pixels, or pan and zoom with
 * simulated mouse and keys. Rebuilding the tree brings the pane back to text.
 */
#include "tree_test.h"

#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

class InfoPane : public TreeTest {
protected:
    /// Draws a form whose left half is red.
    TreeDriver Draw(int width, int height)
    {
        const QByteArray size = QByteArray::number(width) + ' ' + QByteArray::number(height);
        // The matrix halves x before the rectangle is filled, so for a width of 40 the red covers
        // 0 to 20 and the rest of the box stays unpainted.
        const int form = pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 " + size + "]",
                                       "0.5 0 0 1 0 0 cm 1 0 0 rg 0 0 " + size + " re f");
        const TreeDriver tree = OpenWith("/Form " + Ref(form));
        tree.RunCommand("Form", {"Draw Node"});
        // Handles events still pending after the command, so that a test measures the pane in its
        // final state.
        QApplication::processEvents();
        return tree;
    }

    // Opens the context menu on whichever widget the pane shows, so it serves text and picture
    // alike. That widget must be a scroll area, since the cast is unchecked. The assertion leaves
    // only this helper, and the calling test goes on.
    void ChooseInMenu(const CMVEdit& pane, const QString& item)
    {
        QWidget* const viewport = static_cast<QAbstractScrollArea*>(pane.currentWidget())->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, {9, 9}, viewport->mapToGlobal(QPoint(9, 9)));
        QApplication::sendEvent(viewport, &click);
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ChooseItem(*menu, {item});
    }
};

TEST_F(InfoPane, LongLinesAreShownInPiecesAndCopiedWhole)
{
    const TreeDriver tree = OpenWith("");
    TextView& view = tree.Pane().Text();
    // The emoji takes two UTF-16 units. After kMaxLineLength - 1 letters its first unit is the
    // last that fits, so a cut exactly at the limit would split the pair. The no-break spaces show
    // whether copying keeps them, as Qt's plain text conversion turns them into ordinary spaces.
    const QString longLine = QString(TextView::kMaxLineLength - 1, u'x') + QString("\U0001F600\u00A0").repeated(3000);
    tree.Pane().SetText("<b>one</b>\r\ntwo\r" + longLine + "\nend");
    // The text has four lines, ended by CR LF, CR and LF, so more than four blocks means that the
    // long one was divided.
    EXPECT_GT(view.blockCount(), 4);
    EXPECT_TRUE(view.GetShownText().isValidUtf16());

    view.selectAll();
    ChooseInMenu(tree.Pane(), "Copy");
    // The breaks put in for display must be gone and the real line ends become LF. Comparing
    // inside EXPECT_TRUE keeps a failure from printing the huge strings.
    EXPECT_TRUE(QGuiApplication::clipboard()->text() == "<b>one</b>\ntwo\n" + longLine + "\nend");

    // A text exactly as long as the limit is already cut. What remains is 16,777,196 characters
    // plus the 17 of the notice.
    tree.Pane().SetText(QString(CMVEdit::kTextLimit, u'x'));
    EXPECT_TRUE(tree.PaneText() == QString(16'777'196, u'x') + "...Data Too Large");
}

TEST_F(InfoPane, PrintsEveryLineOnNumberedPages)
{
    // The first page holds far more lines than those that follow, whose lines wrap.
    QStringList lines;
    for (int number = 0; number < 150; ++number)
        lines += QString("word ").repeated(number < 100 ? 0 : 60) + QString("line%1.").arg(number);
    const TreeDriver tree = OpenWith("");
    tree.Pane().SetText(lines.join("\r\n"), "The Title", "test.pdf");

    const QString path = bench.TempPath("printed.pdf");
    dialogs.ExpectPrint(path);
    ChooseInMenu(tree.Pane(), "Print...");

    const QString printed = PdfToText(path);
    for (int number = 0; number < lines.size(); ++number)
        EXPECT_EQ(printed.count(QString("line%1.").arg(number)), 1) << number;
    EXPECT_EQ(printed.count("word"), 50 * 60);
    // The extracted text has one form feed per page, so their number serves as the page count for
    // the heading and the numbering.
    const qsizetype pages = printed.count(u'\f');
    EXPECT_EQ(printed.count("Contents of The Title"), pages);
    EXPECT_TRUE(printed.contains(QString("Page %1 of %1").arg(pages)));
}

TEST_F(InfoPane, SmallPictureIsCentredOnThePreferredBackground)
{
    // Set before the pane draws, so that the picture is shown on this background from the start.
    g_streamEditorBkGndSel = Background::Black;
    const TreeDriver tree = Draw(40, 20);
    const QImage shown = tree.Pane().Picture().viewport()->grab().toImage();
    const QPoint middle = shown.rect().center();
    // The picture is 40 pixels wide and centred, so it reaches 20 to each side. At -15 lies the
    // red half, at +15 the unpainted half with the background showing through, and at -25 the pane
    // outside the picture.
    EXPECT_EQ(shown.pixelColor(middle - QPoint(15, 0)), Qt::red);
    EXPECT_EQ(shown.pixelColor(middle + QPoint(15, 0)), Qt::black);
    EXPECT_EQ(shown.pixelColor(middle - QPoint(25, 0)), Qt::black);
    EXPECT_FALSE(IsModified());

    const QString path = bench.TempPath("printed.pdf");
    dialogs.ExpectPrint(path);
    ChooseInMenu(tree.Pane(), "Print...");
    EXPECT_TRUE(PdfToText(path).contains("Contents of Image for Node Form"));
    // The image in the printed file must keep its own 40 by 20 pixels.
    EXPECT_THAT(RunTool("pdfimages", {"-list", path}).output.toStdString(), testing::ContainsRegex("image +40 +20"));
}

TEST_F(InfoPane, PansAndZoomsAboutTheMiddleOfTheView)
{
    const TreeDriver tree = Draw(1400, 1400);
    PictureView& picture = tree.Pane().Picture();
    // The tolerance of 4 pixels, x and y together, allows for rounding. ClientToImage gives an
    // optional, and value() throws if the middle of the view is not on the image.
    const auto isMiddleAt = [&](QPoint expected) {
        return (picture.ClientToImage(picture.viewport()->rect().center()).value() - expected).manhattanLength() <= 4;
    };
    EXPECT_TRUE(isMiddleAt({700, 700}));

    // Dragging by (-140, -70) pulls the picture along, so the middle of the view moves the other
    // way, from (700, 700) to (840, 770).
    QTest::mousePress(picture.viewport(), Qt::LeftButton, {}, {150, 80});
    QTest::mouseMove(picture.viewport(), {10, 10});
    QTest::mouseRelease(picture.viewport(), Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(isMiddleAt({840, 770}));

    const QSignalSpy zooms(&picture, &PictureView::ZoomChanged);
    // The key goes to whatever has the focus in the window, so this also checks that the picture
    // has it after the drag. The picture grows from 1400 to 1500, and the middle scales with it:
    // 840 * 1500 / 1400 = 900 and 770 * 1500 / 1400 = 825.
    QTest::keyClick(tree.Window().focusWidget(), Qt::Key_Equal);
    EXPECT_EQ(picture.GetImage().size(), QSize(1500, 1500));
    EXPECT_TRUE(isMiddleAt({900, 825}));

    for (int press = 0; press < 20; ++press)
        QTest::keyClick(&picture, Qt::Key_Minus);
    EXPECT_EQ(picture.GetZoom(), PictureView::kMinZoom);
    // One signal is from zooming in and 14 are from zooming out. The other six presses find the
    // zoom at its minimum and must not signal.
    EXPECT_EQ(zooms.count(), 15);
}

TEST_F(InfoPane, PictureThatIsTooLargeComesWhenZoomedOut)
{
    const TreeDriver tree = Draw(30'000, 30'000);
    PictureView& picture = tree.Pane().Picture();
    // The pane switches to the picture even though no image could be made, so that the zoom keys
    // still have something to act on.
    EXPECT_TRUE(tree.Pane().IsImageMode());
    EXPECT_TRUE(picture.GetImage().isNull());

    picture.SetZoom(100);
    QTest::keyClick(&picture, Qt::Key_Minus);
    // The image is made on zooming out, without a second Draw Node. Its width is 30,000 / 14,
    // rounded to 2143.
    EXPECT_EQ(picture.GetImage().width(), 2143);
}

TEST_F(InfoPane, PictureGoesWithItsNode)
{
    const TreeDriver tree = Draw(40, 20);
    // Rebuilding the root replaces the node whose picture is shown, so the pane must drop the
    // picture and show the root's text.
    tree.RunCommand("", {"Rebuild Node"});
    EXPECT_FALSE(tree.Pane().IsImageMode());
    EXPECT_TRUE(tree.PaneText().contains("Document Catalog"));
}

} // namespace
