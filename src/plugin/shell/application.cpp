#include "plugin/shell/application.h"

#include "plugin/prefs/profile.h"

CPDFVellumkit_8App theApp;

void CPDFVellumkit_8App::InitInstance()
{
    LoadPreferences();
}

void CPDFVellumkit_8App::ExitInstance()
{
    SavePreferences();
}

void CPDFVellumkit_8App::CloseDocWindow(DocRef doc)
{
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

bool CPDFVellumkit_8App::IsWarningEnabled(StringId id, int variant) const
{
    return std::ranges::any_of(
        m_warnings, [&](const WARNINGMSG& row) { return row.id == id && row.variant == variant && row.enabled; });
}

void CPDFVellumkit_8App::SetWarningEnabled(StringId id, int variant, bool enabled)
{
    for (WARNINGMSG& row : m_warnings) {
        if (row.id == id && row.variant == variant)
            row.enabled = enabled;
    }
}
