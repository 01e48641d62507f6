// Asking for files, and writing them.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QFileDevice;
class QIODevice;

struct FileFilter {
    /// As shown. The patterns are what stands in its brackets, and "*.*" matches every file.
    QString label;
    /// Given, without its dot, to a name that is typed without an extension; may be empty.
    QString extension;
};

inline const FileFilter kAllFiles{"All Files(*.*)", {}};
inline const FileFilter kTextFiles{"Text Files(*.txt)", "txt"};

struct ChosenFile {
    QString path;
    qsizetype filterIndex = 0;
};

/// Both start with the first filter, and answer none when the user cancels.
std::optional<QString> AskForFileToOpen(const QList<FileFilter>& filters, const QString& title = {});
/// Asks before a file is overwritten.
std::optional<ChosenFile> AskForFileToSave(const QList<FileFilter>& filters);

/// The standard report: a message box with the file's name and what went wrong.
void ReportFileError(const QFileDevice& file);

/// Has the writer fill the file; the writer answers false to give up. A file that is there stays as it is
/// unless all of the new one was written.
enum class WriteResult { Written, GivenUp, Failed };
WriteResult WriteFile(const QString& path, const std::function<bool(QIODevice&)>& writer,
                      const std::function<void(const QFileDevice&)>& onFailure = ReportFileError);
