/*
 * Asks for file names and writes files whole or not at all. Both questions go through Ask, which
 * maps the filter picked in the dialog back to its index in the caller's list. WriteFile lets a
 * callback fill a temporary file that replaces the target only on commit, so an abandoned or
 * failed write leaves an existing file as it was.
 */
#include "plugin/platform/files.h"

#include "plugin/platform/message_box.h"
#include "plugin/platform/wait_cursor.h"

#include <QFileDialog>
#include <QSaveFile>

namespace {

/// Here "*.*" would hide every file without a dot, programs above all.
QString ToQt(const FileFilter& filter)
{
    return QString(filter.label).replace("(*.*)", "(*)");
}

std::optional<ChosenFile> Ask(QFileDialog& dialog, const QList<FileFilter>& filters)
{
    QStringList labels;
    std::ranges::transform(filters, std::back_inserter(labels), ToQt);
    // An unknown filter counts as the first one, so the list must not be empty when saving.
    const auto chosenIndex = [&] { return std::max<qsizetype>(labels.indexOf(dialog.selectedNameFilter()), 0); };
    const auto followFilter = [&] { dialog.setDefaultSuffix(filters[chosenIndex()].extension); };

    dialog.setNameFilters(labels);
    if (dialog.acceptMode() == QFileDialog::AcceptSave) {
        // The signal comes only when the user changes the filter, so the first suffix is set by
        // hand.
        followFilter();
        QObject::connect(&dialog, &QFileDialog::filterSelected, followFilter);
    }

    const ArrowCursor arrow;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenFile{dialog.selectedFiles().constFirst(), chosenIndex()};
}

} // namespace

std::optional<QString> AskForFileToOpen(const QList<FileFilter>& filters, const QString& title)
{
    QFileDialog dialog(OwnerWindow(), title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const std::optional<ChosenFile> chosen = Ask(dialog, filters);
    return chosen ? std::optional(chosen->path) : std::nullopt;
}

std::optional<ChosenFile> AskForFileToSave(const QList<FileFilter>& filters)
{
    QFileDialog dialog(OwnerWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return Ask(dialog, filters);
}

void ReportFileError(const QFileDevice& file)
{
    AfxMessageBox(file.fileName() + "\n\n" + file.errorString(), MessageIcon::Exclamation);
}

WriteResult WriteFile(const QString& path, const std::function<bool(QIODevice&)>& writer,
                      const std::function<void(const QFileDevice&)>& onFailure)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // False without a device error means that the writer itself stopped, which is not reported
        // to onFailure. After a failed write the code goes on to commit, which QSaveFile then
        // refuses.
        if (!writer(file) && file.error() == QFileDevice::NoError)
            return WriteResult::GivenUp;
        // In Qt 6.4 commit does not notice that its own last flush has failed.
        if (file.flush() && file.commit())
            return WriteResult::Written;
    }
    if (onFailure)
        onFailure(file);
    return WriteResult::Failed;
}
