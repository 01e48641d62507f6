/*
 * Shows the agreement from a resource in a read-in text field; when the resource cannot be opened,
 * a message appears and the field is left as the form made it.
 */
#include "plugin/shell/dlg_license.h"

#include "plugin/platform/message_box.h"
#include "plugin/platform/resources.h"
#include "ui_agreement.h"

#include <QFile>

CDlgLicense::CDlgLicense() : m_ui(std::make_unique<Ui::Agreement>())
{
    m_ui->setupUi(this);
    setWindowIcon(LoadIcon(IDI_PLUGIN));
}

CDlgLicense::~CDlgLicense() = default;

void CDlgLicense::OnInitDialog()
{
    QFile text(IDR_AGREEMENT_TEXT);
    if (!text.open(QIODevice::ReadOnly)) {
        AfxMessageBox("Error Reading License.txt");
        return;
    }
    m_ui->IDC_AGREEMENT_TEXT->setPlainText(QString::fromUtf8(text.readAll()));
    m_ui->IDC_AGREEMENT_TEXT->setFocus();
}
