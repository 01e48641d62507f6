/*
 * Shows a message box over the owner window, waits for the answer and translates icon, buttons and
 * result between this interface and Qt's.
 */
#include "plugin/platform/message_box.h"

#include "plugin/platform/wait_cursor.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon ToQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

DialogResult AfxMessageBox(const QString& text, MessageIcon icon, MessageButtons buttons)
{
    const bool asks = buttons == MessageButtons::YesNo;
    QMessageBox box(ToQt(icon), kAppName, text, asks ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    OwnerWindow());
    // Left to itself, Qt guesses the format and would render a text that looks like HTML as rich
    // text.
    box.setTextFormat(Qt::PlainText);

    const ArrowCursor arrow;
    const int answer = box.exec();
    if (!asks)
        return IDOK;
    // Whatever does not answer Yes counts as a no.
    return answer == QMessageBox::Yes ? IDYES : IDNO;
}
