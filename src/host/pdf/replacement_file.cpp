#include "host/pdf/replacement_file.h"

#include "host/core/error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace host {
namespace {

constexpr int kLongestLinkChain = 40;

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

} // namespace

ReplacementFile::ReplacementFile(const QString& target) : m_target(FollowLinks(target))
{
    const QFileInfo info(m_target);
    if (info.exists() && !info.isFile())
        throw FileError("It is not a file");
    if (info.exists() && !info.isWritable())
        throw FileError("The file is read-only");

    const QString name = QString(".vellumkit-%1.tmp").arg(QRandomGenerator::system()->generate64(), 0, 36);
    m_file = std::make_unique<QFile>(info.dir().filePath(name));
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::NewOnly;
    if (!(info.exists() ? m_file->open(mode, QFile::ReadOwner | QFile::WriteOwner) : m_file->open(mode)))
        throw FileError(m_file->errorString());
    CopyOwnership(m_target, *m_file);
}

ReplacementFile::~ReplacementFile()
{
    // QFile's own remove gives up when the buffered bytes cannot be written.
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
    return std::move(m_file);
}

} // namespace host
