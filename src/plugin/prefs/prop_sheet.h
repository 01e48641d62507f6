#pragma once

#include "plugin/platform/dialog.h"
#include "plugin/prefs/warning_table.h"

class PrefsPage;

/// The preferences sheet. OK changes the preferences and the warnings in memory; nothing else does.
class PDFVKPropSheet : public CDialog {
    Q_OBJECT

public:
    explicit PDFVKPropSheet(WarningTable& warnings);

protected:
    void OnOK() override;

private:
    std::array<PrefsPage*, 3> m_pages;
};
