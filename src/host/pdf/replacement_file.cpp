#include "host/pdf/replacement_file.h"

#include "host/core/error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

constexpr int kLongestLinkChain = 40;

// A temporary file is named by a random 64-bit number in base 36, whose digits are 0-9 and a-z.
constexpr QLatin1StringView kPrefix(".vellumkit-");
constexpr QLatin1StringView kSuffix(".tmp");
constexpr int kBase = 36;
constexpr qsizetype kMostDigits = 13; ///< Those of the largest such number.
/// Another save may take a new file for a leftover before it is locked; this one then makes another.
constexpr int kCreationAttempts = 3;

Error FileError(const QString& reason)
{
    return {ErrorCode::FileError, reason + '.'};
}

/// Unlike a canonical path, this also finds a target that does not exist yet.
QString FollowLinks(const QString& path)
{
    QFileInfo info(path);
    for (int step = 0; info.isSymLink(); ++step) {
        if (step == kLongestLinkChain)
            throw FileError(qt_error_string(ELOOP));
        info.setFile(info.exists() ? info.canonicalFilePath() : info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

void CopyOwnership(const QString& from, const QFile& to)
{
    struct stat status {};
    if (stat(QFile::encodeName(from).constData(), &status) != 0)
        return;
    // Only root may give a file away, and some file systems know no permissions. Neither stops a save.
    if (fchown(to.handle(), status.st_uid, status.st_gid) != 0)
        std::ignore = fchown(to.handle(), static_cast<uid_t>(-1), status.st_gid);
    fchmod(to.handle(), status.st_mode & ACCESSPERMS);
}

QString NewName()
{
    return kPrefix + QString::number(QRandomGenerator::system()->generate64(), kBase) + kSuffix;
}

/// Exactly the names that NewName makes, and no others.
bool IsTemporaryName(QStringView name)
{
    if (!name.startsWith(kPrefix) || !name.endsWith(kSuffix))
        return false;
    const QStringView digits = name.sliced(kPrefix.size()).chopped(kSuffix.size());
    return !digits.isEmpty() && digits.size() <= kMostDigits
           && std::ranges::all_of(digits, [](QChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

/// Whether the path still names the open file, and has not been removed or replaced.
bool IsNamedBy(int handle, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return fstat(handle, &opened) == 0 && lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

/// A save holds the lock on its temporary file until the file is renamed or removed, and the lock ends with the
/// process. So a temporary file that can be locked is what a killed save left, and no running save needs it.
/// The lock is taken with flock, which belongs to one opening of the file: a POSIX lock would already be dropped
/// when the check that opens the saved file again closes its own descriptor.
void RemoveIfLeftOver(const QByteArray& path)
{
    const int handle = open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat status {};
    if (fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && flock(handle, LOCK_EX | LOCK_NB) == 0
        && IsNamedBy(handle, path))
        unlink(path.constData());
    close(handle);
}

/// Removes what killed saves left in the folder. Whatever goes wrong here is no reason to refuse the save.
void RemoveLeftovers(const QDir& folder)
{
    const QStringList candidates =
        folder.entryList({kPrefix + '*' + kSuffix}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : candidates) {
        if (IsTemporaryName(name))
            RemoveIfLeftOver(QFile::encodeName(folder.filePath(name)));
    }
}

/// A new file in the folder, locked, and private when the target exists: it takes the target's permissions later.
std::unique_ptr<QFile> CreateLocked(const QDir& folder, bool isPrivate)
{
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::NewOnly;
    for (int attempt = 0; attempt < kCreationAttempts; ++attempt) {
        auto file = std::make_unique<QFile>(folder.filePath(NewName()));
        if (!(isPrivate ? file->open(mode, QFile::ReadOwner | QFile::WriteOwner) : file->open(mode)))
            throw FileError(file->errorString());
        // Between the two steps another save may have taken the file for a leftover. If it holds the lock it
        // removes the file once this one lets go; if it has already removed it, the name is gone.
        if (flock(file->handle(), LOCK_EX | LOCK_NB) == 0
            && IsNamedBy(file->handle(), QFile::encodeName(file->fileName())))
            return file;
    }
    throw FileError(qt_error_string(EAGAIN));
}

} // namespace

ReplacementFile::ReplacementFile(const QString& target) : m_target(FollowLinks(target))
{
    const QFileInfo info(m_target);
    if (info.exists() && !info.isFile())
        throw FileError("It is not a file");
    if (info.exists() && !info.isWritable())
        throw FileError("The file is read-only");

    RemoveLeftovers(info.dir());
    m_file = CreateLocked(info.dir(), info.exists());
    CopyOwnership(m_target, *m_file);
}

ReplacementFile::~ReplacementFile()
{
    // QFile's own remove gives up when the buffered bytes cannot be written. The file is still locked here.
    if (m_file)
        QFile::remove(m_file->fileName());
}

void ReplacementFile::Write(std::string_view bytes)
{
    if (m_file->write(bytes.data(), std::ssize(bytes)) != std::ssize(bytes))
        throw FileError(qt_error_string());
    m_size += std::ssize(bytes);
}

void ReplacementFile::Sync()
{
    if (!m_file->flush() || fsync(m_file->handle()) != 0)
        throw FileError(qt_error_string());
}

std::unique_ptr<QFile> ReplacementFile::Commit()
{
    if (std::rename(QFile::encodeName(TemporaryPath()).constData(), QFile::encodeName(m_target).constData()) != 0)
        throw FileError(qt_error_string());
    // Only now, under its new name, can nobody take it for a leftover. The document's file is held open for
    // as long as the document, and must not stay locked against other programs.
    flock(m_file->handle(), LOCK_UN);
    return std::move(m_file);
}

} // namespace host
