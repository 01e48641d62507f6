#pragma once

#include "plugin/prefs/prefs_page.h"

#include <memory>

namespace Ui {
class PrefsStreamEditor;
}

/// The stream editor's first view, and the external editors.
class CDlgPrefsExtEdit : public PrefsPage {
public:
    CDlgPrefsExtEdit();
    ~CDlgPrefsExtEdit() override;

    void Store() const override;

private:
    std::unique_ptr<Ui::PrefsStreamEditor> m_ui;
};
