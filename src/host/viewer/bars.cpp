#include "host/viewer/bars.h"

namespace host {
namespace {

Menu* FindMenuIn(const QWidget& holder, const QString& name)
{
    for (const QAction* action : holder.actions()) {
        auto* const menu = qobject_cast<Menu*>(action->menu());
        if (menu == nullptr)
            continue;
        if (Menu* const found = menu->objectName() == name ? menu : FindMenuIn(*menu, name))
            return found;
    }
    return nullptr;
}

} // namespace

Menu::Menu(const QString& title, const QString& name, QWidget* parent) : QMenu(title, parent)
{
    setObjectName(name);
    menuAction()->setVisible(false);
}

Menu& Menu::AddSubmenu(const QString& title, const QString& name)
{
    auto* const menu = new Menu(title, name, this);
    addMenu(menu);
    return *menu;
}

void Menu::actionEvent(QActionEvent* event)
{
    QMenu::actionEvent(event);
    menuAction()->setVisible(!isEmpty());
}

Menu& MenuBar::AddMenu(const QString& title, const QString& name)
{
    auto* const menu = new Menu(title, name, this);
    addMenu(menu);
    return *menu;
}

Menu* MenuBar::FindMenu(const QString& name) const
{
    return FindMenuIn(*this, name);
}

ToolBar::ToolBar(const QString& title, const QString& name, QWidget* parent) : QToolBar(title, parent)
{
    constexpr int kIconSize = 20;
    setObjectName(name);
    setIconSize({kIconSize, kIconSize});
    setMovable(false);
}

void InsertAction(QWidget& widget, QAction& action, qsizetype position)
{
    widget.insertAction(widget.actions().value(position), &action);
}

} // namespace host
