#pragma once

#include "hostapi/pd_model.h"
#include "plugin/prefs/warning_table.h"

#include <QString>

/// What belongs to the plug-in as a whole.
class CPDFVellumkit_8App {
public:
    void InitInstance();
    void ExitInstance();

    /// Drops whatever the plug-in holds of a document that is about to close.
    void CloseDocWindow(DocRef doc);

    void LoadPreferences();
    void SavePreferences() const;

    /// False for a warning that no row holds.
    bool IsWarningEnabled(StringId id, int variant) const;
    void SetWarningEnabled(StringId id, int variant, bool enabled);

    WarningTable m_warnings = g_warningDefaults;

    // The internal clipboard. It holds a handle, never a copy.
    CosDoc m_clipCosDoc = CosDoc::None;
    CosObj m_clipCosObj;
    bool m_bClipValid = false;
    QString m_clipKey; ///< Empty unless the object was a dictionary's entry.
};

extern CPDFVellumkit_8App theApp;
