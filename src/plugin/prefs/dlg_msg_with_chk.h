#pragma once

#include "plugin/platform/dialog.h"
#include "plugin/prefs/warning_table.h"

#include <memory>

namespace Ui {
class MsgWithCheck;
}

/// The confirmation box: a warning or any other text, with a check box below it.
///
/// It answers IDYES or IDNO in YES/NO mode, else IDOK or IDCANCEL. A warning that is switched off is not
/// shown and answers neither YES nor NO: IDOK with m_bDefaultYes, else IDCANCEL.
class CDlgMsgWithChk : public CDialog {
    Q_OBJECT

public:
    explicit CDlgMsgWithChk(QWidget* parent = nullptr);
    ~CDlgMsgWithChk() override;

    QString m_strMessage;
    bool m_bChecked = false; ///< In and out.
    bool m_bShowCheck = true;
    bool m_bShowIcon = true;
    QString m_strCheckText = "Don't show this dialog again.";
    /// When set, its text takes the place of m_strMessage, and the check box switches it off. One that the
    /// warning table lacks counts as switched off: pass its WarningText as the message instead.
    StringId m_nWarningID = IDS_NONE;
    int m_nWarningVariant = 0;
    bool m_bYesNo = false;
    /// Enter answers YES (or OK), else NO. A warning of the table has its own, which takes the place of this.
    bool m_bDefaultYes = false;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Answer(DialogResult result);

    std::unique_ptr<Ui::MsgWithCheck> m_ui;
};

/// The variant of IDS_WARN_EMPTY_NAME_VALUE that the value dialog asks; the create dialog asks variant 0.
inline constexpr int kEditVariant = 1;
/// The variant of the Unicode warnings that is about a string; variant 0 is about a stream.
inline constexpr int kStringVariant = 1;

// With each of these, a warning that is switched off lets the operation go on. Each warning's row in the table
// tells which button Enter presses.

/// A warning with an OK button only.
void ShowWarning(StringId id, int variant = 0);
/// For a warning that asks whether to go on: false only when the user answers NO.
bool AskToContinue(StringId id, int variant = 0);
/// For a warning that offers to re-edit: true only when the user answers YES.
bool AskToReEdit(StringId id, int variant = 0);
