/*
 * A preferences page that edits the enabled flags of a warning table belonging to its caller.
 */
#pragma once

#include "plugin/prefs/prefs_page.h"
#include "plugin/prefs/warning_table.h"

#include <memory>

class QCheckBox;

namespace Ui {
class PrefsWarnings;
}

/// A switch for each row of the warning table.
class CDlgPrefsWarnings : public PrefsPage {
public:
    explicit CDlgPrefsWarnings(WarningTable& warnings);
    // Defined in the .cpp, where Ui::PrefsWarnings is complete, as unique_ptr needs to delete it.
    ~CDlgPrefsWarnings() override;

    void Store() const override;

private:
    std::unique_ptr<Ui::PrefsWarnings> m_ui;
    // Not owned; must outlive the page.
    WarningTable& m_warnings;
    std::array<QCheckBox*, g_warningCount> m_switches{};
};
