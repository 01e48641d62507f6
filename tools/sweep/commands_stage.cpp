/*
 * Tries the context menu at the session's sample spots. At each spot it lists the navigation
 * submenu, then runs the items one by one through the spanner driver, and it extracts the first
 * image that is not inline. The menu is opened anew for each command, and the document must be
 * unmodified at the end.
 */
#include "plugin/util/cos_access.h"
#include "spanner_driver.h"
#include "stages.h"
#include "support/controls.h"

#include <QFile>
#include <QImageReader>
#include <QMenu>

namespace {

const QString kNavigation = "Nav To Resource";
const QString kExtraction = "Extract Image...";

// Holds texts and a number rather than the action, so it outlives the menu it was read from.
struct Item {
    QStringList path;
    HitCommand command;
};

void ListItems(const QMenu& menu, const QStringList& path, std::vector<Item>& items)
{
    for (const QAction* const action : menu.actions()) {
        if (action->menu() != nullptr)
            ListItems(*action->menu(), path + QStringList{action->text()}, items);
        else
            items.push_back({path + QStringList{action->text()}, static_cast<HitCommand>(action->data().toInt())});
    }
}

void OpenMenu(Session& session, const Spot& spot, const std::function<void(QMenu&)>& step)
{
    Check(session.Drive<QMenu>([&] { session.bench.RightClick(spot.point); }, step), "No menu appeared");
}

void RunNavigationCommands(Session& session, SpannerDriver& tool, const Spot& spot)
{
    std::vector<Item> items;
    tool.Hover(spot);
    OpenMenu(session, spot,
             [&](QMenu& menu) { ListItems(*FindItem(menu, {kNavigation})->menu(), {kNavigation}, items); });
    Check(!items.empty(), "The menu leads nowhere");
    Report(Topic::Done, "menus built");

    for (const Item& item : items) {
        const CContentHit hit = tool.Hover(spot);
        // The label leaves out the submenu's own name: a path of kNavigation, A, B is told as
        // "command A B".
        tool.Navigate("command " + item.path.sliced(1).join(u' '), hit, item.command,
                      [&] { OpenMenu(session, spot, [&](QMenu& menu) { ChooseItem(menu, item.path); }); });
    }
}

void ExtractImage(Session& session, const Spot& spot, CosObj image)
{
    const QString path = session.bench.TempPath("image.bmp");
    // A file left by an earlier run would pass for a new one below.
    QFile::remove(path);
    // The answers are set up before the click that brings up the menu and the file dialog.
    session.dialogs.ExpectMenu({kExtraction});
    session.dialogs.ExpectFile(path);
    session.bench.RightClick(spot.point);
    session.Settle();

    if (!QFile::exists(path)) {
        Check(!session.Alerts().isEmpty(), "No image was extracted, and nothing was said");
        return Report(Topic::PassedOver, "extracting an image: refused with an alert");
    }
    const QSize size(Cos::IntegerValue(EntryOf(image, "Width")), Cos::IntegerValue(EntryOf(image, "Height")));
    Check(QImageReader(path).size() == size, "The extracted file is no picture of the image's size");
    Report(Topic::Done, "images extracted");
}

} // namespace

void CommandsStage(Session& session)
{
    SpannerDriver tool(session);
    bool extracted = false;
    for (const Spot& spot : session.samples) {
        if (!session.HasTime() || !tool.TurnTo(spot.page))
            continue;
        RunNavigationCommands(session, tool, spot);
        const CContentHit hit = tool.Hover(spot);
        // The exchange stands last, so the flag is set only by a spot that qualifies; placed
        // first, any other spot would use up the one extraction.
        if (IsImageKind(hit.m_kind) && !hit.m_inlineImage && !std::exchange(extracted, true))
            ExtractImage(session, spot, hit.m_chain.back());
    }
    session.CheckUnmodified();
}
