/*
 * Holds the plug-in's state for its whole run: the tree window of each document, the internal
 * clipboard and the warning table. Preferences are read from the profile at the start and written
 * back at the end, and also whenever the preferences sheet is confirmed. Tree windows are made on
 * demand and go when their document closes.
 */
#include "plugin/shell/application.h"

#include "plugin/platform/message_box.h"
#include "plugin/platform/printing.h"
#include "plugin/prefs/profile.h"
#include "plugin/prefs/prop_sheet.h"
#include "plugin/treewnd/tree_window.h"

CPDFVellumkit_8App theApp;

// Lets the entry's unique_ptr end a view through its own Dispose instead of delete.
void CDocWndEntry::Disposer::operator()(CPDFVKView* view) const
{
    view->Dispose();
}

void CPDFVellumkit_8App::InitInstance()
{
    ForgetChosenPrinter();
    LoadPreferences();
}

void CPDFVellumkit_8App::ExitInstance()
{
    SavePreferences();
}

bool CPDFVellumkit_8App::ToggleTreeWindow(DocRef doc)
{
    if (FindDocEntry(doc) == nullptr) {
        if ((PDModel::FlagsOfDoc(doc) & DOC_WAS_REPAIRED) != 0) {
            AfxMessageBox("This Document has been Repaired: It cannot be used by PDF VellumKit.  \n"
                          "Please Save and Re-Open the PDF");
            return false;
        }
        // The entry owns the view before Create runs, so a failure disposes of it on return and
        // the list never sees it.
        CDocWndEntry entry{doc, {new CPDFVKView(doc), {}}};
        if (!entry.m_pView->Create())
            return false;
        m_docWndList.push_back(std::move(entry));
    }
    // Looked up again because the view may just have moved into the list.
    CPDFVKView& view = *FindDocEntry(doc)->m_pView;
    view.setVisible(!view.isVisible());
    return true;
}

const CDocWndEntry* CPDFVellumkit_8App::FindDocEntry(DocRef doc) const
{
    const auto found = std::ranges::find(m_docWndList, doc, &CDocWndEntry::m_pDoc);
    // Points into a std::list, so it stays valid while other entries come and go, until
    // CloseDocWindow removes this one.
    return found != m_docWndList.end() ? &*found : nullptr;
}

void CPDFVellumkit_8App::CloseDocWindow(DocRef doc)
{
    // Removing the entry also disposes of its view.
    m_docWndList.remove_if([doc](const CDocWndEntry& entry) { return entry.m_pDoc == doc; });
    // The clipboard's handle belongs to the closing document and would dangle; a clip from another
    // document is kept.
    if (m_clipCosDoc == PDModel::CosDocOf(doc)) {
        m_bClipValid = false;
        m_clipCosDoc = CosDoc::None;
        m_clipCosObj = {};
        m_clipKey.clear();
    }
}

void CPDFVellumkit_8App::LoadPreferences()
{
    ReadProfile(m_warnings);
}

void CPDFVellumkit_8App::SavePreferences() const
{
    WriteProfile(m_warnings);
}

void CPDFVellumkit_8App::ShowPreferences()
{
    if (PDFVKPropSheet(m_warnings).DoModal() == IDOK)
        SavePreferences();
}

bool CPDFVellumkit_8App::IsWarningEnabled(StringId id, int variant) const
{
    return std::ranges::any_of(
        m_warnings, [&](const WARNINGMSG& row) { return row.id == id && row.variant == variant && row.enabled; });
}

// Does nothing when no row has both values.
void CPDFVellumkit_8App::SetWarningEnabled(StringId id, int variant, bool enabled)
{
    for (WARNINGMSG& row : m_warnings) {
        if (row.id == id && row.variant == variant)
            row.enabled = enabled;
    }
}
