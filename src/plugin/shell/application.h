#pragma once

#include "hostapi/pd_model.h"
#include "plugin/prefs/warning_table.h"

#include <QString>

#include <list>
#include <memory>

class CPDFVKView;

/// Ties a document to its tree window, and is that window's only owner.
struct CDocWndEntry {
    struct Disposer {
        void operator()(CPDFVKView* view) const;
    };

    DocRef m_pDoc = DocRef::None;
    std::unique_ptr<CPDFVKView, Disposer> m_pView;
};

/// What belongs to the plug-in as a whole.
class CPDFVellumkit_8App {
public:
    void InitInstance();
    void ExitInstance();

    /// Shows or hides the document's tree window, which it makes on first use. False when it cannot; for a
    /// repaired document it has then said why.
    bool ToggleTreeWindow(DocRef doc);
    /// Null unless the document has a tree window, shown or hidden.
    const CDocWndEntry* FindDocEntry(DocRef doc) const;
    /// Drops whatever the plug-in holds of a document that is about to close.
    void CloseDocWindow(DocRef doc);

    void LoadPreferences();
    void SavePreferences() const;
    /// Runs the preferences sheet, and saves when it is confirmed.
    void ShowPreferences();

    /// False for a warning that no row holds.
    bool IsWarningEnabled(StringId id, int variant) const;
    void SetWarningEnabled(StringId id, int variant, bool enabled);

    WarningTable m_warnings = g_warningDefaults;

    // The internal clipboard. It holds a handle, never a copy.
    CosDoc m_clipCosDoc = CosDoc::None;
    CosObj m_clipCosObj;
    bool m_bClipValid = false;
    QString m_clipKey; ///< Empty unless the object was a dictionary's entry.

private:
    std::list<CDocWndEntry> m_docWndList;
};

extern CPDFVellumkit_8App theApp;
