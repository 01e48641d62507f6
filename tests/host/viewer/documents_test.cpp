/*
 * Follows documents through opening, passwords, saving and closing, by menu, key, tab and plug-in
 * call. Tests keep their files in the bench's temporary folder and queue the dialogs they expect
 * before the action that brings them up. The entry "Mark" links the steps: OpenModified puts it
 * into the open document only, and HoldsMark looks for it in the file on disk, which tells whether
 * a save took place.
 */
#include "host/core/files.h"
#include "viewer_test.h"

#include <QDir>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTest>

namespace {

using testing::HasSubstr;

class Documents : public ViewerTest {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        WriteWholeFile(bench.TempPath(name), bytes);
        return bench.TempPath(name);
    }

    DocRef OpenModified(const QString& name)
    {
        const DocRef doc = bench.OpenBytes(Pdf(), name);
        PutInteger(doc, PdfBuilder::kCatalog, "Mark", 7);
        return doc;
    }

    static bool HoldsMark(const QString& path) { return QpdfObject(path, PdfBuilder::kCatalog).contains("/Mark 7"); }

    void ExpectPassword(const QString& reason, const QString& password)
    {
        // The handler runs after this function has returned, so it captures copies; references to
        // the two strings could be dangling by then.
        dialogs.Expect<QInputDialog>([=](QInputDialog& dialog) {
            EXPECT_THAT(dialog.labelText().toStdString(), HasSubstr(reason.toStdString()));
            EXPECT_EQ(dialog.textEchoMode(), QLineEdit::Password);
            dialog.setTextValue(password);
            // An empty password stands for pressing Cancel.
            password.isEmpty() ? PressCancel(dialog) : PressOk(dialog);
        });
    }
};

TEST_F(Documents, BadFileGetsOneMessageThatNamesIt)
{
    // Four ways to fail: no file, no bytes, text that is no PDF, and a PDF cut off after 20 bytes.
    for (const QString& path : {bench.TempPath("missing.pdf"), Write("empty.pdf", ""), Write("text.pdf", "Dear Sir"),
                                Write("cut.pdf", Pdf().left(20))}) {
        dialogs.ExpectMessage(QFileInfo(path).fileName());
        EXPECT_EQ(bench.Open(path), DocRef::None);

        const PathRef ref = host::NewPath(path);
        EXPECT_EQ(AcroView::OpenDoc(ref, nullptr), nullptr) << "and no message when a plug-in asks";
        // The test made the path and releases it itself, although the opening failed.
        AcroSupport::ReleasePath(ref);
    }
    EXPECT_EQ(Tabs().count(), 0);
}

TEST_F(Documents, PasswordIsAskedUntilRightOrCancelled)
{
    const QString locked = bench.TempPath("locked.pdf");
    // The é also checks that the password typed into the dialog is encoded as the file expects.
    QpdfEncrypt(Write("plain.pdf", Pdf()), locked, "sésame");

    ExpectPassword("\"locked.pdf\" is protected", "");
    EXPECT_EQ(bench.Open(locked), DocRef::None);

    // The dialogs are answered in this order: the wrong guess has to bring up a second one that
    // says so.
    ExpectPassword("is protected", "guess");
    ExpectPassword("not the password of \"locked.pdf\"", "sésame");
    EXPECT_NE(bench.Open(locked), DocRef::None);
}

TEST_F(Documents, FileThatIsOpenComesToTheFrontAndIsNotOverwritten)
{
    const DocRef first = bench.OpenBytes(Pdf(), "first.pdf");
    const DocRef second = OpenModified("second.pdf");
    // The link gives the same file a second path, so comparing names would not show that it is
    // open.
    QFile::link(bench.TempPath("first.pdf"), bench.TempPath("link.pdf"));

    dialogs.ExpectFile(bench.TempPath("link.pdf"));
    bench.MenuItem("Open").trigger();
    EXPECT_EQ(AcroView::DocOf(AcroView::ActiveDoc()), first);
    // Still two tabs: the first document came forward instead of being opened again.
    EXPECT_EQ(Tabs().count(), 2);

    dialogs.ExpectMessage("open in another tab");
    EXPECT_FALSE(bench.SaveAs(second, bench.TempPath("link.pdf")));
}

TEST_F(Documents, TabShowsNameAndModifiedMark)
{
    const DocRef doc = OpenModified("R&D.pdf");
    // In a tab's text a single & would mark a shortcut key; the doubled one is shown as "R&D".
    EXPECT_EQ(Tabs().tabText(0), QString("R&&D.pdf *"));
    bench.MenuItem("Save").trigger();
    EXPECT_EQ(Tabs().tabText(0), QString("R&&D.pdf"));

    PutInteger(doc, PdfBuilder::kCatalog, "Other", 1);
    // The name is given without an extension, and the file and its tab get ".pdf".
    dialogs.ExpectFile(bench.TempPath("copy"));
    bench.MenuItem("SaveAs").trigger();
    EXPECT_EQ(Tabs().tabText(0), QString("copy.pdf"));
    EXPECT_EQ(Window().windowTitle(), QString("copy.pdf — VellumKit"));
    EXPECT_TRUE(HoldsMark(bench.TempPath("copy.pdf")));
}

TEST_F(Documents, FileKeysWorkInAPlugInsWindowToo)
{
    OpenModified("edited.pdf");
    const QSignalSpy closed(&Window(), &host::MainWindow::Closed);
    Window().show();
    QDialog plugInWindow(&Window()); // As the tree window is: a child of the viewer's, and not modal.
    plugInWindow.show();
    QApplication::setActiveWindow(&plugInWindow);
    // Shortcuts go by the active window, so no key is sent before the plug-in's window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plugInWindow));

    EXPECT_FALSE(HoldsMark(bench.TempPath("edited.pdf")));
    QTest::keyClick(&plugInWindow, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(HoldsMark(bench.TempPath("edited.pdf")));
    // No question is expected here, because Ctrl+S has just saved the change.
    QTest::keyClick(&plugInWindow, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(Documents, ClosingAsksBeforeChangesAreLost)
{
    struct Case {
        QString name;
        QMessageBox::StandardButton answer;
        int tabsLeft;
        bool saved;
    };
    // The cancelled case has to come last: its tab stays open and would add one to the count of
    // any case after it.
    for (const Case& each :
         {Case{"save.pdf", QMessageBox::Save, 0, true}, Case{"discard.pdf", QMessageBox::Discard, 0, false},
          Case{"cancel.pdf", QMessageBox::Cancel, 1, false}}) {
        SCOPED_TRACE(each.name.toStdString());
        OpenModified(each.name);
        dialogs.ExpectMessage(each.name, each.answer);
        bench.MenuItem("Close").trigger();
        EXPECT_EQ(Tabs().count(), each.tabsLeft);
        EXPECT_EQ(HoldsMark(bench.TempPath(each.name)), each.saved);
    }
}

TEST_F(Documents, FailedSaveStopsTheQuit)
{
    const QSignalSpy closed(&Window(), &host::MainWindow::Closed);
    const DocRef doc = OpenModified("gone/test.pdf");
    // The folder goes away once the document is open, which leaves the save nowhere to write.
    QDir(bench.TempPath("gone")).removeRecursively();

    dialogs.ExpectMessage("Save the changes", QMessageBox::Save);
    // The second message is the one about the failed save, and it names the file.
    dialogs.ExpectMessage("test.pdf");
    bench.MenuItem("Quit").trigger();
    // The document still counts as modified, so the next Quit asks again and nothing is dropped
    // unasked.
    EXPECT_TRUE(PDModel::FlagsOfDoc(doc) & DOC_NEEDS_SAVE);
    EXPECT_TRUE(closed.isEmpty());

    dialogs.ExpectMessage("Save the changes", QMessageBox::Discard);
    bench.MenuItem("Quit").trigger();
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(Documents, ViewsWorkUntilTheClosingIsToldAndNeverAfter)
{
    // Static, so that willClose can count without capturing anything.
    static int told = 0;
    const auto willClose = [](DocRef doc, void*) {
        EXPECT_EQ(AcroView::DocOf(AcroView::ViewOfDoc(doc)), doc);
        ++told;
    };
    AcroView::RegisterNotification(Notification::DocWillClose, NewExtension(), {willClose}, nullptr);
    bench.OpenBytes(Pdf());
    const PageViewRef closedView = bench.PageView();
    // Sends the signal that a click on the tab's close button would send.
    Q_EMIT Tabs().tabCloseRequested(0);
    EXPECT_EQ(told, 1);

    bench.OpenBytes(Pdf()); // Likely to get the memory of the first.
    // A view that took over the same memory must not be mistaken for the closed one: the old
    // handle has to raise, not answer for the new document.
    const auto error = host::Attempt([&] { AcroView::PageIndex(closedView); });
    // Has to stop the test if there is no error, since the next line dereferences it.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), ErrorCode::StaleHandle);
}

} // namespace
