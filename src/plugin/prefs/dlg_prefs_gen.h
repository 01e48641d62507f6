#pragma once

#include "plugin/prefs/prefs_page.h"

#include <memory>

class QCheckBox;

namespace Ui {
class PrefsGeneral;
}

/// What may be edited, and how the Spanner Tool behaves.
class CDlgPrefsGen : public PrefsPage {
public:
    CDlgPrefsGen();
    ~CDlgPrefsGen() override;

    void Store() const override;

private:
    void OnPermissionClicked(QCheckBox& box);
    void EnableSinglePermissions();

    std::unique_ptr<Ui::PrefsGeneral> m_ui;
};
