/*
 * Gathers the three preference pages as tabs above OK and Cancel. Each page fills itself when it
 * is made, and OnOK has them all store before the dialog ends.
 */
#include "plugin/prefs/prop_sheet.h"

#include "plugin/platform/resources.h"
#include "plugin/prefs/dlg_prefs_ext_edit.h"
#include "plugin/prefs/dlg_prefs_gen.h"
#include "plugin/prefs/dlg_prefs_warnings.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

// The pages start without a parent; addTab hands them to the tab widget, which then owns them.
// Their order here is the order of the tabs.
PDFVKPropSheet::PDFVKPropSheet(WarningTable& warnings)
    : m_pages{new CDlgPrefsGen, new CDlgPrefsWarnings(warnings), new CDlgPrefsExtEdit}
{
    setWindowTitle("PDF VellumKit Preferences");
    setWindowIcon(LoadIcon(IDI_PLUGIN));

    auto* const tabs = new QTabWidget(this);
    for (PrefsPage* const page : m_pages)
        tabs->addTab(page, page->windowTitle());

    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDialog::reject);

    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // The first page passes the focus on to its "allow all" box through its focus proxy.
    m_pages.front()->setFocus();
}

void PDFVKPropSheet::OnOK()
{
    for (const PrefsPage* const page : m_pages)
        page->Store();
    EndDialog(IDOK);
}
