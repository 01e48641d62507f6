#pragma once

#include "plugin/editors/stream/stream_text.h"
#include "plugin/platform/dialog.h"

#include <memory>

namespace Ui {
class StreamDataEditor;
}

/// Edits a stream's data as text or as a hexadecimal dump. It ends with IDOK only when something was changed.
class CDlgStreamDataEdit : public CDialog {
    Q_OBJECT

public:
    explicit CDlgStreamDataEdit(QWidget* parent = nullptr);
    ~CDlgStreamDataEdit() override;

    QString m_strText; ///< In and out.
    bool m_bUnicode = false; ///< In and out.
    TextForm m_form = TextForm::Host;
    bool m_bEditable = true;
    bool m_bRecreate = true; ///< Out: the stream is to be built at once.

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void LoadText();
    bool CheckText(const QString& text, bool unicode);

    std::unique_ptr<Ui::StreamDataEditor> m_ui;
};
