/*
 * Checks the menus, menu items, tool buttons and alerts that plug-in code creates through
 * AcroView. AddItem and AddButton register an entry with its callbacks and return the QAction that
 * the viewer shows for it. Tests trigger that action and look at its state, at the dialogs it
 * brings up, or at where the entry ended up.
 */
#include "viewer_test.h"

#include <QApplication>

namespace {

using testing::ElementsAre;

class Commands : public ViewerTest {
protected:
    // The item is enabled only while a document is active. Its name is fixed and the action is
    // looked up by it, so a second call in the same test would use the name twice.
    QAction& AddItem(const char* menuName, Callback<ExecuteProc> execute, void* data = nullptr)
    {
        const MenuItemRef item = AcroView::NewMenuItem("&Item", "Test:Item", NewExtension());
        AcroView::SetItemExecute(item, execute, data);
        AcroView::SetItemEnabled(item, {[](void*) { return AcroView::ActiveDoc() != nullptr; }}, nullptr);
        AcroView::AddMenuItem(AcroView::AcquireMenu(AcroView::MenuBar(), menuName), item, kAppendPosition);
        return bench.MenuItem("Test:Item");
    }

    QAction& AddButton(Callback<ExecuteProc> execute, void* data)
    {
        const ToolButtonRef button = AcroView::NewButton(Core::AtomFromString("Test:Button"), QIcon());
        AcroView::SetButtonExecute(button, execute, data);
        AcroView::SetButtonEnabled(button, {[](void*) { return AcroView::ActiveDoc() != nullptr; }}, nullptr);
        // The mark is read through data, so a caller has to pass a bool that lives as long as the
        // button, never null.
        AcroView::SetButtonMarked(button, {[](void* flag) { return *static_cast<bool*>(flag); }}, data);
        AcroView::AddButton(AcroView::NewToolBar("Test:Bar", "Title"), button, false, nullptr);
        return bench.ToolButton("Test:Button");
    }

    bool flag = false; ///< The button's mark, asked for as long as the viewer lasts.
};

TEST_F(Commands, MenuGoesWhereItIsPutAndShowsOnceItHasAnItem)
{
    const MenuBarRef bar = AcroView::MenuBar();
    const MenuRef help = AcroView::AcquireMenu(bar, "Help");
    // The title holds é as the single byte E9 and has to come out as Unicode below.
    const MenuRef menu = AcroView::NewMenu("Caf\xE9", "Test:Menu", NewExtension());
    // A menu that has been made is not found before it is put into the bar.
    EXPECT_EQ(AcroView::AcquireMenu(bar, "Test:Menu"), nullptr);

    // Taking the index of Help moves Help one place on: if Help was at 5, the new menu is at 5 and
    // Help at 6.
    AcroView::AddMenu(bar, menu, AcroView::MenuIndex(bar, help));
    // Gives up only the test's own hold; the bar still finds the menu afterwards.
    AcroView::ReleaseMenu(menu);
    EXPECT_EQ(AcroView::AcquireMenu(bar, "Test:Menu"), menu);
    EXPECT_EQ(AcroView::MenuIndex(bar, menu) + 1, AcroView::MenuIndex(bar, help));

    const QAction* const title = Window().Menus().FindMenu("Test:Menu")->menuAction();
    EXPECT_EQ(title->text(), QString("Café"));
    EXPECT_FALSE(title->isVisible());
    AddItem("Test:Menu", {});
    EXPECT_TRUE(title->isVisible());
}

TEST_F(Commands, PredicatesFollowCommandsAndTheActiveDocument)
{
    const DocRef doc = bench.OpenBytes(Pdf());
    // Each trigger flips the flag, and the mark has to be asked for again after the command: on
    // after the first, off after the second.
    QAction& button = AddButton({[](void* data) { *static_cast<bool*>(data) ^= true; }}, &flag);
    QAction& item = AddItem("Prefs", {});
    button.trigger();
    EXPECT_TRUE(button.isChecked());
    button.trigger();
    EXPECT_FALSE(button.isChecked());

    bench.Close(doc);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(button.isEnabled());
    // The same two actions come back to life with another document, without being registered
    // again.
    bench.OpenBytes(Pdf());
    EXPECT_TRUE(item.isEnabled());
    EXPECT_TRUE(button.isEnabled());
}

TEST_F(Commands, RaiseThatNobodyHandlesBecomesAnAlert)
{
    // The null view makes DocOf raise inside the callback, and the raise has to end in a message
    // instead of leaving trigger().
    QAction& item = AddItem("Prefs", {[](void*) { AcroView::DocOf(nullptr); }});
    dialogs.ExpectMessage("bad parameter");
    item.trigger();
}

TEST_F(Commands, AlertIsNeverRichText)
{
    dialogs.Expect<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        // The tags stay visible as typed, and the byte 80 becomes the euro sign.
        EXPECT_EQ(box.text(), QString("<b>€</b>"));
        PressOk(box);
    });
    AcroView::Alert("<b>\x80</b>");
}

TEST_F(Commands, NothingClosesUnderARunningCommand)
{
    bench.OpenBytes(Pdf());
    // Both ways of closing are tried from inside the callback, while the command is still running,
    // and have to be refused. The same CloseDoc succeeds once trigger() has returned.
    AddItem("Prefs", {[](void*) {
                EXPECT_FALSE(AcroView::CloseDoc(AcroView::ActiveDoc(), true));
                EXPECT_FALSE(host::MainWindow::Current().close());
            }})
        .trigger();
    EXPECT_TRUE(AcroView::CloseDoc(AcroView::ActiveDoc(), true));
}

TEST_F(Commands, ButtonsAndToolBarsKeepTheOrderAskedFor)
{
    EXPECT_EQ(AcroView::FindToolBar("Test:Bar"), nullptr);
    const ToolBarRef bar = AcroView::NewToolBar("Test:Bar", "Title");
    EXPECT_EQ(AcroView::FindToolBar("Test:Bar"), bar);

    const auto add = [&](const char* name, bool before, ToolButtonRef reference) {
        const ToolButtonRef button = AcroView::NewButton(Core::AtomFromString(name), QIcon());
        AcroView::SetButtonTooltip(button, name);
        AcroView::AddButton(bar, button, before, reference);
        return button;
    };
    // Without a reference, a button goes to the front or the end of the bar; with one, right
    // beside it. The bar grows from middle to first, middle, last, and then "before" and "after"
    // close in around middle.
    const ToolButtonRef middle = add("middle", false, nullptr);
    add("first", true, nullptr);
    add("last", false, nullptr);
    add("before", true, middle);
    add("after", false, middle);

    const host::ToolBar& toolBar = *Window().FindToolBar("Test:Bar");
    QStringList tips;
    for (const QAction* action : toolBar.actions())
        tips << action->toolTip();
    EXPECT_THAT(tips, ElementsAre("first", "before", "middle", "after", "last"));

    AcroView::RegisterToolBarPosition("Test:Bar", {.order = -1});
    // The tool bars are laid out again by the event loop, so their places are compared only after
    // it has run.
    QApplication::processEvents();
    EXPECT_LT(toolBar.x(), Window().FindToolBar("Viewer")->x());
}

} // namespace
