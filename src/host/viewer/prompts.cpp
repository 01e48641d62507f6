/*
 * Asks the user through modal dialogs and returns plain values. Cancelling gives an empty list
 * when opening files, no value when saving or entering a password, and Cancel when closing with
 * changes.
 */
#include "host/viewer/prompts.h"

#include "host/viewer/captions.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace host {
namespace {

QString FileFilters()
{
    return QObject::tr("PDF documents (*.pdf *.PDF);;All files (*)");
}

} // namespace

QStringList AskFilesToOpen(QWidget* parent, const QString& folder)
{
    return QFileDialog::getOpenFileNames(parent, ViewerCaption(QObject::tr("Open")), folder, FileFilters());
}

std::optional<QString> AskFileToSave(QWidget* parent, const QString& path)
{
    QFileDialog dialog(parent, ViewerCaption(QObject::tr("Save As")), path, FileFilters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed as report comes back as report.pdf.
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // value(0) gives an empty string if the list is empty, where indexing would be out of range.
    return dialog.selectedFiles().value(0);
}

std::optional<QString> AskPassword(QWidget* parent, const QString& fileName, bool lastWasWrong)
{
    const QString reason = lastWasWrong ? QObject::tr("That is not the password of \"%1\".")
                                        : QObject::tr("\"%1\" is protected by a password.");
    QInputDialog dialog(parent);
    dialog.setWindowTitle(ViewerCaption(QObject::tr("Password")));
    dialog.setTextEchoMode(QLineEdit::Password);
    // In this label an ampersand marks a shortcut key, so R&D.pdf is passed as R&&D.pdf. The
    // prompt is added after the doubling and keeps its own shortcut.
    dialog.setLabelText(reason.arg(QString(fileName).replace('&', "&&")) + QObject::tr("\n\n&Password:"));
    // QInputDialog has no setter for its label's text format, so the label is found among its
    // children.
    dialog.findChild<QLabel*>()->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

ChangesAnswer AskAboutChanges(QWidget* parent, const QString& fileName)
{
    QMessageBox box(QMessageBox::Question, ViewerCaption(),
                    QObject::tr("Save the changes to \"%1\" before closing?").arg(fileName),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save: return ChangesAnswer::Save;
    case QMessageBox::Discard: return ChangesAnswer::Discard;
    // Escape and closing the box land here too, so nothing is discarded by accident.
    default: return ChangesAnswer::Cancel;
    }
}

} // namespace host
