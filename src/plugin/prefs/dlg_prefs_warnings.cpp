/*
 * Shows one check box per row of the warning table, in two columns. Label, box and table row share
 * an index throughout, which is what ties a box to its warning. The constructor copies the enabled
 * flags into the boxes, and Store copies them back.
 */
#include "plugin/prefs/dlg_prefs_warnings.h"

#include "plugin/platform/frames.h"
#include "ui_prefs_warnings.h"

#include <QCheckBox>

namespace {

/// In the order of the table's rows.
constexpr std::array<const char*, g_warningCount> kLabels{
    "Edit Indirect Object",          "Empty Object Name",
    "Empty Name Object(Create)",     "Empty Name Object(Edit)",
    "Stream Data Too Large(View)",   "Stream Data Too Large(Edit)",
    "General Stream Edit Warning",   "Non-Printable Characters",
    "Stream Unicode Character Loss", "Stream Unicode to ANSI",
    "Changing Filter Types",         "String Unicode Character Loss",
    "String Unicode to ANSI",        "Stream Unicode to ANSI(EDIT)",
    "Stream Data Way Too Large",     "String Unicode To ANSI(Edit)",
};

// Gives 8: row 11 lands at grid row 11 % 8 = 3, column 11 / 8 = 1. An odd count would spill its
// last row into a third column.
constexpr int kRowsInColumn = g_warningCount / 2;

} // namespace

CDlgPrefsWarnings::CDlgPrefsWarnings(WarningTable& warnings)
    : m_ui(std::make_unique<Ui::PrefsWarnings>()), m_warnings(warnings)
{
    // Made before the form's button, so that Tab reaches them first: setTabOrder does nothing in a page that
    // is not yet in its sheet.
    for (int row = 0; row < std::ssize(m_switches); ++row) {
        m_switches[row] = new QCheckBox(kLabels[row], this);
        m_switches[row]->setChecked(m_warnings[row].enabled);
    }
    m_ui->setupUi(this);
    for (int row = 0; row < std::ssize(m_switches); ++row)
        m_ui->switches->addWidget(m_switches[row], row % kRowsInColumn, row / kRowsInColumn);

    // Checks the boxes and leaves the table alone, so cancelling the sheet still undoes it.
    Connect(m_ui->IDC_ENABLE_ALL_WARNINGS, &QPushButton::clicked, this, [this] {
        for (QCheckBox* const box : m_switches)
            box->setChecked(true);
    });
}

CDlgPrefsWarnings::~CDlgPrefsWarnings() = default;

// Can be const because m_warnings is a reference to a table outside the page. Changes nothing in a
// row but its enabled flag.
void CDlgPrefsWarnings::Store() const
{
    for (std::size_t row = 0; row < m_switches.size(); ++row)
        m_warnings[row].enabled = m_switches[row]->isChecked();
}
