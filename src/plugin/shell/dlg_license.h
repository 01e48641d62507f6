/*
 * Declares the agreement dialog, which holds its generated form by pointer to keep that header
 * out.
 */
#pragma once

#include "plugin/platform/dialog.h"

#include <memory>

namespace Ui {
class Agreement;
}

/// Shows the agreement text.
class CDlgLicense : public CDialog {
    Q_OBJECT

public:
    CDlgLicense();
    // Defined in the source file, because unique_ptr can only delete the form where its type is
    // complete.
    ~CDlgLicense() override;

protected:
    void OnInitDialog() override;

private:
    std::unique_ptr<Ui::Agreement> m_ui;
};
