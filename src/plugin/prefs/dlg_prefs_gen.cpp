/*
 * Lets the user choose which edits are permitted and how objects are shown and clicked. The
 * constructor spreads g_allowMask and the display flags over the controls, and Store gathers them
 * up again. Between the two, a click that grants a permission has to be confirmed, and the single
 * permissions are greyed while the one for everything is checked.
 */
#include "plugin/prefs/dlg_prefs_gen.h"

#include "hostapi/acro_view.h"
#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/prefs/preferences.h"
#include "plugin/prefs/warning_texts.h"
#include "ui_prefs_general.h"

namespace {

/// Copy and paste are granted with "Modify", but never taken away.
constexpr Capabilities kGrantedByModify = NODE_CAN_MODIFY | NODE_CAN_ADD | NODE_CAN_PASTE | NODE_CAN_COPY;
// What Store clears before it sets bits anew. Starting from 0xF8, granting Modify gives 0xF8 |
// 0xC3 = 0xFB; withdrawing it clears 0x8007 and leaves 0xF8, with copy and paste still set.
constexpr Capabilities kRevocable = NODE_ALLOW_ALL | NODE_CAN_DELETE | NODE_CAN_MODIFY | NODE_CAN_ADD;

bool ConfirmEditing()
{
    return AfxMessageBox(WarningText(IDS_WARN_ALLOW_EDITS), MessageIcon::Exclamation, MessageButtons::YesNo) == IDYES;
}

} // namespace

CDlgPrefsGen::CDlgPrefsGen() : m_ui(std::make_unique<Ui::PrefsGeneral>())
{
    m_ui->setupUi(this);
    setFocusProxy(m_ui->IDC_ALLOW_ALL);
    m_ui->IDC_ALLOW_ALL->setChecked((g_allowMask & NODE_ALLOW_ALL) != 0);
    m_ui->IDC_ALLOW_MODIFY->setChecked((g_allowMask & NODE_CAN_MODIFY) != 0);
    m_ui->IDC_ALLOW_DELETE->setChecked((g_allowMask & NODE_CAN_DELETE) != 0);
    m_ui->IDC_SHOW_LEVELS->setChecked(g_showLevels);
    m_ui->IDC_SHOW_OBJSELECT->setChecked(g_showObjSelect);
    (g_clickForInfo ? m_ui->IDC_CLICK_INFO_POPUP : m_ui->clickNavigates)->setChecked(true);
    EnableSinglePermissions();

    // Uses clicked, not toggled: setChecked does not emit it, so neither filling the page nor
    // taking back a refused check asks the user again.
    for (QCheckBox* const box : {m_ui->IDC_ALLOW_ALL, m_ui->IDC_ALLOW_MODIFY, m_ui->IDC_ALLOW_DELETE})
        Connect(box, &QCheckBox::clicked, this, [this, box] { OnPermissionClicked(*box); });
}

CDlgPrefsGen::~CDlgPrefsGen() = default;

void CDlgPrefsGen::Store() const
{
    // Clearing comes first, since the lines below can merely add bits. A greyed box still counts
    // if it is checked.
    g_allowMask &= ~kRevocable;
    g_allowMask |= m_ui->IDC_ALLOW_ALL->isChecked() ? NODE_ALLOW_ALL : 0;
    g_allowMask |= m_ui->IDC_ALLOW_MODIFY->isChecked() ? kGrantedByModify : 0;
    g_allowMask |= m_ui->IDC_ALLOW_DELETE->isChecked() ? NODE_CAN_DELETE : 0;
    g_showLevels = m_ui->IDC_SHOW_LEVELS->isChecked();
    g_showObjSelect = m_ui->IDC_SHOW_OBJSELECT->isChecked();
    g_clickForInfo = m_ui->IDC_CLICK_INFO_POPUP->isChecked();

    // Reads g_showObjSelect after its update above, so a selection on display goes away as soon as
    // showing is switched off.
    if (const DocViewRef view = AcroView::ActiveDoc(); view != nullptr && !g_showObjSelect)
        AcroView::ClearSelection(view, true);
}

void CDlgPrefsGen::OnPermissionClicked(QCheckBox& box)
{
    if (box.isChecked() && !ConfirmEditing())
        box.setChecked(false);
    // Follows the possible undoing above, so it sees the box's final state.
    EnableSinglePermissions();
}

void CDlgPrefsGen::EnableSinglePermissions()
{
    for (QCheckBox* const box : {m_ui->IDC_ALLOW_MODIFY, m_ui->IDC_ALLOW_DELETE})
        box->setEnabled(!m_ui->IDC_ALLOW_ALL->isChecked());
}
