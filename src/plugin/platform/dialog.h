#pragma once

#include <QDialog>

enum DialogResult : int { IDCANCEL = QDialog::Rejected, IDOK = QDialog::Accepted, IDYES, IDNO };

/// The window that a dialog without a parent belongs to: the topmost modal one, else the active one,
/// else the host's.
QWidget* OwnerWindow();

/// Base of the plug-in's dialogs. A dialog builds its controls in its constructor, takes its inputs in
/// public members, and moves them into the controls in OnInitDialog. The three handlers run guarded.
class CDialog : public QDialog {
    Q_OBJECT

public:
    explicit CDialog(QWidget* parent = nullptr);

    /// Runs OnInitDialog, then the dialog. It is never shown when OnInitDialog ends it or fails.
    /// May be called again, and then initialises again.
    DialogResult DoModal();

    /// Runs OnInitDialog for a modeless dialog, which stays hidden; false when that ends it or fails.
    bool Create();

    /// Connect the OK button to accept and the Cancel button to reject. Escape and the close box reject.
    void accept() final;
    void reject() final;

protected:
    virtual void OnInitDialog() {}
    /// The dialog stays open unless the handler calls EndDialog.
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    void EndDialog(DialogResult result);

private:
    bool m_ended = false;
};
