#pragma once

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>

#include <deque>
#include <functional>

class QMenu;

/// Plays the user in front of modal dialogs and popup menus. Queue what is to appear, in order, then do
/// what makes it appear. A step runs once its window is on screen, and may itself make the next one appear:
///
///     dialogs.Expect<CDlgEditCosObjSimple>([&](auto& dialog) {
///         SetText(dialog, "IDC_VALUE", "zz");
///         dialogs.ExpectMessage("Bad Integer Format");
///         PressOk(dialog); // Refused, so the step goes on.
///         PressCancel(dialog);
///     });
///
/// Steps queued by a running step come before those queued earlier. A window that is not expected, or that
/// its step leaves open, is closed and counts as a complaint, so nothing hangs.
class DialogDriver : public QObject {
public:
    DialogDriver();

    /// A dialog or a menu of this class. A menu may be left open.
    template <typename Dialog = QDialog>
    void Expect(std::type_identity_t<std::function<void(Dialog&)>> step)
    {
        Queue(typeid(Dialog).name(), [step](QWidget& window) {
            auto* const dialog = dynamic_cast<Dialog*>(&window);
            if (dialog != nullptr)
                step(*dialog);
            return dialog != nullptr;
        });
    }

    /// A message box or a host alert whose text holds this one.
    void ExpectMessage(const QString& text, QMessageBox::StandardButton answer = QMessageBox::Ok);
    /// A popup menu, in which the item at this path of labels is chosen; ampersands do not count.
    void ExpectMenu(const QStringList& path);
    /// A file dialog, which is given this path and, unless empty, the filter with this label.
    void ExpectFile(const QString& path, const QString& filter = {});
    /// The print dialog, which is told to print to this PDF file.
    void ExpectPrint(const QString& pdfPath);

    /// Gets the windows that the next step does not expect, in place of a complaint. They are closed afterwards.
    std::function<void(QWidget&)> onUnexpected;

    /// What went wrong so far, steps that never ran included. Forgets both.
    QStringList TakeComplaints();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        QString expected;
        std::function<bool(QWidget&)> run; ///< False when this is not the window that it expected.
        int depth; ///< How many steps were running when it was queued.
    };

    void Queue(const QString& expected, std::function<bool(QWidget&)> run);
    void Handle(QWidget& window);
    void Play(QWidget& window, const QString& description);

    std::deque<Step> m_steps;
    int m_depth = 0;
    QStringList m_complaints;
};
