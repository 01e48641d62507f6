#pragma once

#include "plugin/platform/dialog.h"

#include <memory>

namespace Ui {
class SaveStreamAs;
}

/// In the order of the dialog's buttons.
enum ExportForm : int { EXPORT_DECODED, EXPORT_ENCODED, EXPORT_ENCRYPTED, EXPORT_HEX, EXPORT_JS_ICON };

/// Asks in which form a stream's data is to be saved.
class CDlgSaveAsType : public CDialog {
    Q_OBJECT

public:
    explicit CDlgSaveAsType(QWidget* parent = nullptr);
    ~CDlgSaveAsType() override;

    bool m_bNoRender = true; ///< In: the stream is neither an image nor a form.

    ExportForm m_nFormat = EXPORT_DECODED;
    bool m_bFormatted = false;
    bool m_bAddresses = false;
    bool m_bUseMask = true;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnFormat();
    void OnFormatted();

    std::unique_ptr<Ui::SaveStreamAs> m_ui;
};
