// Menus and toolbars that plug-ins can point at. The name of each is its object name.
#pragma once

#include "hostapi/acro_view.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace host {

/// Hidden while it has nothing to show.
class Menu : public QMenu, public Referent<MenuRef> {
    Q_OBJECT

public:
    Menu(const QString& title, const QString& name, QWidget* parent);

    Menu& AddSubmenu(const QString& title, const QString& name);

protected:
    void actionEvent(QActionEvent* event) override;
};

class MenuBar : public QMenuBar, public Referent<MenuBarRef> {
public:
    using QMenuBar::QMenuBar;

    Menu& AddMenu(const QString& title, const QString& name);
    /// Also finds submenus, but no menu that has been taken out. Null when there is none.
    Menu* FindMenu(const QString& name) const;
};

class ToolBar : public QToolBar, public Referent<ToolBarRef> {
    Q_OBJECT

public:
    ToolBar(const QString& title, const QString& name, QWidget* parent);

    /// Among the viewer's toolbars, the lowest comes first.
    std::int32_t order = ToolBarPosition().order;
};

/// A position outside the widget's actions appends.
void InsertAction(QWidget& widget, QAction& action, qsizetype position);

} // namespace host
