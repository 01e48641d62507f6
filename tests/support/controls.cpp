/*
 * Finds controls in a window and works them through their Qt interfaces, after checking that a
 * user could. Actions on controls pass through Usable, which throws for a hidden or disabled one,
 * whereas reading a text needs no such state. The menu functions walk a path of labels one level
 * at a time, and ListChoosable collects the paths that ChooseItem accepts. MissingAccessKeys
 * gathers the Alt keys of buttons and labelled fields, then reports gaps and clashes.
 */
#include "support/controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

[[noreturn]] void Refuse(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

// Without this check a click on a disabled button would do nothing and one on a hidden button
// would work, and neither would be noticed.
template <typename Control>
Control& Usable(Control& control)
{
    if (!control.isVisible() || !control.isEnabled())
        Refuse("The control is hidden or disabled: " + control.objectName());
    return control;
}

QString WithoutAmpersands(QString label)
{
    return label.remove(u'&');
}

void PressStandard(QWidget& window, QDialogButtonBox::StandardButton which, const QString& name)
{
    for (const auto* const box : window.findChildren<QDialogButtonBox*>()) {
        // The search also descends into child dialogs, so a button that belongs to another window
        // is passed over. When no box has the button, the one with the given object name is
        // pressed.
        if (QPushButton* const button = box->button(which); button != nullptr && button->window() == window.window())
            return Usable(*button).click();
    }
    Press(window, name);
}

// Inserting over the selection runs the validator, which setText would skip. The read-only check
// is needed because insert works on a read-only edit too.
void PasteOver(QLineEdit& edit, const QString& text)
{
    if (edit.isReadOnly())
        Refuse("The control is read-only: " + edit.objectName());
    edit.selectAll();
    edit.insert(text);
}

} // namespace

void Press(QWidget& window, const QString& name)
{
    Usable(Find<QAbstractButton>(window, name)).click();
}

void PressLabel(QWidget& window, const QString& label)
{
    for (auto* const button : window.findChildren<QAbstractButton*>()) {
        // Hidden buttons are passed over, but the first visible match decides: if it is disabled,
        // the call throws and looks no further.
        if (button->isVisible() && WithoutAmpersands(button->text()) == WithoutAmpersands(label))
            return Usable(*button).click();
    }
    Refuse("No such button: " + label);
}

void PressOk(QWidget& window)
{
    PressStandard(window, QDialogButtonBox::Ok, "IDOK");
}

void PressCancel(QWidget& window)
{
    PressStandard(window, QDialogButtonBox::Cancel, "IDCANCEL");
}

void SetText(QWidget& window, const QString& name, const QString& text)
{
    QWidget& control = Usable(Find(window, name));
    if (auto* const edit = qobject_cast<QPlainTextEdit*>(&control)) {
        if (edit->isReadOnly())
            Refuse("The control is read-only: " + name);
        edit->selectAll();
        edit->insertPlainText(text);
    } else if (auto* const line = qobject_cast<QLineEdit*>(&control)) {
        PasteOver(*line, text);
    } else {
        // A spin box or an editable combo box keeps a line edit inside, which the empty name
        // finds. A combo box that is not editable has none, so Find throws.
        PasteOver(Find<QLineEdit>(control), text);
    }
}

QString TextOf(const QWidget& window, const QString& name)
{
    const QWidget& control = Find(window, name);
    for (const char* const property : {"plainText", "currentText", "text"}) {
        // An invalid value means that the control lacks the property. An empty text is valid and
        // is returned as it is.
        if (const QVariant value = control.property(property); value.isValid())
            return value.toString();
    }
    Refuse("The control has no text: " + name);
}

void Choose(QWidget& window, const QString& name, const QString& item)
{
    auto& combo = Usable(Find<QComboBox>(window, name));
    const int index = combo.findText(item);
    if (index < 0)
        Refuse(name + " does not list " + item);
    combo.setCurrentIndex(index);
    // setCurrentIndex does not emit the signals for a user's choice, so handlers connected to them
    // would not run without these two lines.
    Q_EMIT combo.activated(index);
    Q_EMIT combo.textActivated(item);
}

QStringList TabOrder(QWidget& window)
{
    constexpr int kMaxControls = 100;
    const auto nameOf = [](const QWidget* control) {
        const auto* const button = qobject_cast<const QAbstractButton*>(control);
        return !control->objectName().isEmpty() || button == nullptr ? control->objectName()
                                                                     : WithoutAmpersands(button->text());
    };
    QWidget* const first = window.focusWidget();
    if (first == nullptr)
        Refuse("Nothing has the focus in " + window.objectName());
    QStringList order{nameOf(first)};
    // The limit ends a walk that never returns to the first control, for example when a later one
    // keeps Tab for itself. If the first control keeps it, the list holds just that one.
    for (int i = 0; i < kMaxControls; ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        if (window.focusWidget() == first)
            return order;
        order += nameOf(window.focusWidget());
    }
    Refuse("Tab never comes back in " + window.objectName());
}

// The path must not be empty. The first visible item with the label decides, even if a later one
// has the same label, and a disabled item is found too.
QAction* FindItem(const QMenu& menu, const QStringList& path)
{
    for (QAction* const item : menu.actions()) {
        if (!item->isVisible() || WithoutAmpersands(item->text()) != WithoutAmpersands(path.first()))
            continue;
        if (path.size() == 1)
            return item;
        return item->menu() != nullptr ? FindItem(*item->menu(), path.sliced(1)) : nullptr;
    }
    return nullptr;
}

void ChooseItem(QMenu& menu, const QStringList& path)
{
    // Looks up one level at a time, since FindItem would pass through a disabled submenu
    // unnoticed. For Edit, Copy the first call finds Edit, and the second looks for Copy in its
    // submenu.
    QAction* const item = FindItem(menu, path.first(1));
    if (item == nullptr || !item->isEnabled() || (path.size() > 1 && item->menu() == nullptr))
        Refuse("The menu item is missing or disabled: " + path.first());

    // Return acts on the highlighted item, so the item has to be made active first.
    menu.setActiveAction(item);
    if (path.size() > 1)
        ChooseItem(*item->menu(), path.sliced(1));
    else
        QTest::keyClick(&menu, Qt::Key_Return);
}

namespace {

void ListChoosable(const QMenu& menu, const QStringList& path, std::vector<QStringList>& items)
{
    for (const QAction* const item : menu.actions()) {
        // Skipping a disabled submenu leaves out its whole content, as ChooseItem could not get
        // through it either.
        if (!item->isVisible() || !item->isEnabled() || item->isSeparator())
            continue;
        const QStringList here = path + QStringList{item->text()};
        if (item->menu() != nullptr)
            ListChoosable(*item->menu(), here, items);
        else
            items.push_back(here);
    }
}

} // namespace

std::vector<QStringList> ChoosableItems(const QMenu& menu)
{
    std::vector<QStringList> items;
    ListChoosable(menu, {}, items);
    return items;
}

namespace {

bool IsField(const QWidget& control)
{
    const QWidget* const parent = control.parentWidget();
    // The line edit inside a combo or spin box is part of that control. Counted as a field, it
    // would be reported for having no label of its own.
    const bool isPart =
        qobject_cast<const QComboBox*>(parent) != nullptr || qobject_cast<const QAbstractSpinBox*>(parent) != nullptr;
    return !isPart
           && (qobject_cast<const QLineEdit*>(&control) != nullptr
               || qobject_cast<const QComboBox*>(&control) != nullptr
               || qobject_cast<const QAbstractSpinBox*>(&control) != nullptr
               || qobject_cast<const QPlainTextEdit*>(&control) != nullptr);
}

QString NameOf(const QWidget& control)
{
    return control.objectName().isEmpty() ? control.metaObject()->className() : control.objectName();
}

} // namespace

QStringList MissingAccessKeys(const QWidget& window)
{
    QStringList missing;
    std::map<QKeySequence, QStringList> owners;
    // The key comes from the letter after the ampersand, so &Name and &New both give Alt+N and end
    // up under one owner entry.
    const auto keyOf = [&](const QWidget& control, const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            missing += NameOf(control);
        else
            owners[key] += NameOf(control);
    };
    // Asks whether the control would show if the window did, so the window itself need not be on
    // screen.
    const auto shown = [&](const QWidget& control) { return control.isVisibleTo(&window); };

    std::map<const QWidget*, const QLabel*> labelOf;
    for (const QLabel* const label : window.findChildren<QLabel*>()) {
        if (label->buddy() == nullptr || !shown(*label))
            continue;
        // A shown label whose field is hidden has a key that leads nowhere, so it is reported.
        if (shown(*label->buddy()))
            labelOf[label->buddy()] = label;
        else
            missing += NameOf(*label) + " for a hidden " + NameOf(*label->buddy());
    }
    for (const QWidget* const control : window.findChildren<QWidget*>()) {
        if (!shown(*control))
            continue;
        if (const auto* const button = qobject_cast<const QAbstractButton*>(control)) {
            // Buttons without text, such as those with just an icon, are left out.
            if (!button->text().isEmpty() && qobject_cast<QDialogButtonBox*>(button->parentWidget()) == nullptr)
                keyOf(*button, button->text());
        } else if (IsField(*control)) {
            const auto label = labelOf.find(control);
            if (label == labelOf.end())
                missing += NameOf(*control);
            else
                keyOf(*control, label->second->text());
        }
    }
    for (const auto& [key, controls] : owners) {
        if (controls.size() > 1)
            missing += key.toString() + " for " + controls.join(" and ");
    }
    return missing;
}
