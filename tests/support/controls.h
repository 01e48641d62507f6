// A user's hands on the controls of a window. Controls are found by their object name, and each function
// throws std::runtime_error when a user could not do the same: the control is missing, hidden or disabled.
#pragma once

#include <QStringList>
#include <QWidget>

#include <stdexcept>
#include <vector>

class QAction;
class QMenu;

template <typename Control = QWidget>
Control& Find(const QWidget& window, const QString& name = {})
{
    auto* const control = window.findChild<Control*>(name);
    if (control == nullptr)
        throw std::runtime_error("No such control: " + name.toStdString());
    return *control;
}

/// A push button, check box or radio button.
void Press(QWidget& window, const QString& name);
/// The button with this label; ampersands do not count.
void PressLabel(QWidget& window, const QString& label);
void PressOk(QWidget& window);
void PressCancel(QWidget& window);

/// Replaces the text of a line edit, text edit, spin box or editable combo box, as pasting over it would.
void SetText(QWidget& window, const QString& name, const QString& text);
/// The text of such a control, of a label or of a button.
QString TextOf(const QWidget& window, const QString& name);
/// Picks an item of a combo box.
void Choose(QWidget& window, const QString& name, const QString& item);
/// Presses Tab until the focus comes back, and answers the controls that it reached from the focused one: each
/// by its name, or when it has none by its label.
QStringList TabOrder(QWidget& window);

/// What a user of the keyboard cannot reach with Alt: each shown button (but those of a button box) and each
/// shown field without an access key of its own or on a label before it, and each key that two of them share.
QStringList MissingAccessKeys(const QWidget& window);

/// The item at this path of labels, or null; ampersands do not count.
QAction* FindItem(const QMenu& menu, const QStringList& path);
/// Opens the submenus on the path and chooses the item at its end.
void ChooseItem(QMenu& menu, const QStringList& path);
/// The paths of labels of every item that ChooseItem can choose, through the submenus, in the menu's order.
std::vector<QStringList> ChoosableItems(const QMenu& menu);
