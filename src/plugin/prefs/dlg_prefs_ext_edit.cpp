/*
 * Shows the external editor preferences, with two switches for text view, and writes them back on
 * Store. EditorRows pairs each editor's three controls with references to its two globals, so the
 * constructor and Store can run over the same rows. The controls are filled from the globals once;
 * after that the user's changes stay in the controls until Store copies them out.
 */
#include "plugin/prefs/dlg_prefs_ext_edit.h"

#include "plugin/platform/files.h"
#include "plugin/platform/frames.h"
#include "plugin/prefs/preferences.h"
#include "ui_prefs_stream_editor.h"

namespace {

/// The controls of one external editor, and the preferences behind them.
struct EditorRow {
    QCheckBox* useBox;
    QLineEdit* pathEdit;
    QPushButton* browseButton;
    const char* browseTitle;
    // References to the globals of preferences.h: a copied row still writes to the same
    // preference, and so does a const one.
    bool& use;
    QString& path;
};

std::array<EditorRow, 3> EditorRows(const Ui::PrefsStreamEditor& ui)
{
    return {{
        {ui.IDC_USE_TEXT_EDITOR, ui.IDC_TEXT_EDITOR_PATH, ui.textBrowse, "Select a Text Editor",
         g_useExternalTextEditor, g_externalTextEditorPath},
        {ui.IDC_USE_XML_EDITOR, ui.IDC_XML_EDITOR_PATH, ui.xmlBrowse, "Select an XML Editor", g_useExternalXMLEditor,
         g_externalXMLEditorPath},
        {ui.IDC_USE_HEX_EDITOR, ui.IDC_HEX_EDITOR_PATH, ui.hexBrowse, "Select a Hex (Binary) Editor",
         g_useExternalHexEditor, g_externalHexEditorPath},
    }};
}

void EnablePath(const EditorRow& row)
{
    row.pathEdit->setEnabled(row.useBox->isChecked());
    row.browseButton->setEnabled(row.useBox->isChecked());
}

// When no file comes back, the path edit keeps its present text.
void Browse(const EditorRow& row)
{
    if (const auto path = AskForFileToOpen({kAllFiles, {"Applications(*.exe)", {}}}, row.browseTitle))
        row.pathEdit->setText(*path);
}

} // namespace

CDlgPrefsExtEdit::CDlgPrefsExtEdit() : m_ui(std::make_unique<Ui::PrefsStreamEditor>())
{
    m_ui->setupUi(this);
    m_ui->IDC_CONTENT_AS_TEXT->setChecked(g_forceTextContent);
    m_ui->IDC_XOBJECT_AS_TEXT->setChecked(g_forceTextXObject);
    for (const EditorRow& row : EditorRows(*m_ui)) {
        row.useBox->setChecked(row.use);
        row.pathEdit->setText(row.path);
        // Needed once by hand: toggled fires on a change alone, so a box that starts and stays
        // unchecked would leave its path enabled.
        EnablePath(row);
        // The row is captured by value because the array from EditorRows is gone once the loop
        // ends.
        Connect(row.useBox, &QCheckBox::toggled, this, [row] { EnablePath(row); });
        Connect(row.browseButton, &QPushButton::clicked, this, [row] { Browse(row); });
    }
}

CDlgPrefsExtEdit::~CDlgPrefsExtEdit() = default;

void CDlgPrefsExtEdit::Store() const
{
    g_forceTextContent = m_ui->IDC_CONTENT_AS_TEXT->isChecked();
    g_forceTextXObject = m_ui->IDC_XOBJECT_AS_TEXT->isChecked();
    for (const EditorRow& row : EditorRows(*m_ui)) {
        row.use = row.useBox->isChecked();
        // Saved even when the editor is switched off, so the path is still there when it is
        // switched on again.
        row.path = row.pathEdit->text();
    }
}
