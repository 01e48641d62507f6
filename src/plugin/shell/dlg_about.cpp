/*
 * Fills the About box from product constants and paints a picture behind its labels. The
 * constructor does the wiring: the links and the comments button open their addresses through the
 * desktop, and the license button runs a second dialog. A left release that reaches the dialog
 * closes it, so a child widget that accepts its mouse events keeps its clicks from doing so.
 */
#include "plugin/shell/dlg_about.h"

#include "plugin/platform/frames.h"
#include "plugin/platform/message_box.h"
#include "plugin/platform/resources.h"
#include "plugin/shell/dlg_license.h"
#include "product_facts.h"
#include "ui_about.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

constexpr int kLogoSize = 60;

void OpenOnClick(QAbstractButton* button, const QString& address)
{
    // The lambda holds its own copy of the address, since the reference may be gone by the time of
    // a click.
    Connect(button, &QAbstractButton::clicked, button, [address] { QDesktopServices::openUrl(QUrl(address)); });
}

void SetUpLink(LinkButton* link, const QString& address)
{
    link->setText(address);
    OpenOnClick(link, address);
}

} // namespace

CDlgAbout::CDlgAbout() : m_background(IDB_ABOUT_BACKGROUND)
{
    Ui::About ui;
    ui.setupUi(this);
    ui.logo->setPixmap(LoadIcon(IDB_ABOUT_LOGO).pixmap(kLogoSize));
    ui.version->setText(kAppName + " Ver. " + kProductVersion);
    ui.legalNotice->setText(QString(kLegalCopyright).replace("(C)", "©"));

    // The picture behind the labels is light in every theme.
    QPalette onPicture;
    onPicture.setColor(QPalette::WindowText, Qt::black);
    for (QLabel* const label : {ui.version, ui.maker, ui.legalNotice})
        label->setPalette(onPicture);

    SetUpLink(ui.makerLink, kMakerSite);
    SetUpLink(ui.productLink, kProductSite);
    OpenOnClick(ui.comments, QString("MailTo:") + kCommentsAddress + "?subject=PDF%20VellumKit%20Comment");
    Connect(ui.license, &QPushButton::clicked, this, [] { CDlgLicense().DoModal(); });
    ui.ok->setFocus();
}

void CDlgAbout::paintEvent(QPaintEvent*)
{
    // The picture is fitted to the whole dialog at each paint, whatever its size.
    QPainter painter(this);
    m_background.render(&painter, rect());
}

void CDlgAbout::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        accept();
}
