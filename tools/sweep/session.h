#pragma once

#include "plugin/platform/frames.h"
#include "report.h"
#include "support/dialog_driver.h"
#include "support/tree_driver.h"
#include "support/workbench.h"

#include <QDeadlineTimer>
#include <QScopedValueRollback>

/// Fails the file unless the condition holds.
void Check(bool condition, const QString& otherwise);

/// Where the Spanner Tool finds something.
struct Spot {
    int page = 0;
    QPointF point;
    int overlap = 0;
};

/// An entry of an indirect object, or one nested in it.
struct ChangedEntry {
    std::int32_t number = 0; ///< 0 for the trailer.
    QStringList path; ///< Keys such as "/Contents", and indices such as "0", from the object down.
};

/// One file in the viewer, and a user who reads and dismisses every alert.
class Session {
public:
    explicit Session(QString path);

    /// Answers why the viewer refused the file, if it did.
    std::optional<QString> Open();
    /// Closes the document and opens a file that it was saved to, which must need no repair.
    void Reopen(const QString& path);
    bool IsRepaired() const;
    /// Does what the plug-in advises for a repaired document.
    void SaveRepaired();

    DocRef Doc() const { return m_doc; }
    /// The file that was opened first.
    const QString& Path() const { return m_path; }
    /// Whether it was sound in qpdf's eyes, before anything was saved to it.
    bool QpdfPassedOriginal() const { return m_qpdfPassedOriginal; }
    int PageCount() const;
    /// What the stages do with pages, they do with so many of the first.
    int FirstPages() const;
    TreeDriver Tree() { return {bench, m_doc}; }

    void BeginStage(const QString& name);
    /// False once the stage has had its share of time. It then leaves out what it can do without.
    bool HasTime();
    /// Lets the windows catch up with the last step, and announces the next.
    void Step(const QString& what);
    /// Lets the windows catch up, and fails on whatever went wrong inside a dialog.
    void Settle();

    /// What the user was told since the step began; empty when nothing.
    QString Alerts() const { return m_alerts.join(" / "); }
    /// Since the document was opened, or since the last check. A change counts even when its mark was taken back.
    void CheckUnmodified();

    /// Does the action, and hands the dialog or menu that it opens to the step; what the step leaves open is then
    /// closed. False when none appeared.
    template <typename Window>
    bool Drive(const std::function<void()>& action, const std::function<void(Window&)>& step)
    {
        bool appeared = false;
        const QScopedValueRollback<std::function<bool(QWidget&)>> awaiting(m_awaited, [&](QWidget& window) {
            auto* const awaited = appeared ? nullptr : dynamic_cast<Window*>(&window);
            if (awaited == nullptr)
                return false;
            appeared = true;
            step(*awaited);
            return true;
        });
        action();
        Settle();
        return appeared;
    }

    DialogDriver dialogs;
    Workbench bench;
    /// One for each sort of hit, in the order in which they were found.
    std::vector<Spot> samples;
    /// Since the document was opened: what the stages changed on purpose. A saved file may differ there, and in
    /// what only these entries referred to.
    std::vector<ChangedEntry> changedEntries;

private:
    void Adopt(DocRef doc);
    void Answer(QWidget& window);
    void NoteAlert(QString text);

    const QString m_path;
    DocRef m_doc = DocRef::None;
    bool m_qpdfPassedOriginal = false;
    bool m_wasModified = false;
    QString m_stage;
    QDeadlineTimer m_stageTime;
    bool m_wasCutShort = false;
    QStringList m_alerts;
    std::function<bool(QWidget&)> m_awaited;
};
