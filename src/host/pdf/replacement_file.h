#pragma once

#include <QFile>

#include <memory>

namespace host {

/// A temporary file beside a target, which takes the target's place in one step or else vanishes.
/// It stays locked until then, and what a killed process left in the folder is removed before it is made.
/// Everything here throws an Error that gives the reason.
class ReplacementFile {
public:
    /// A symbolic link is followed, and stays. The target's permissions are kept.
    explicit ReplacementFile(const QString& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    QString TemporaryPath() const { return m_file->fileName(); }
    std::int64_t Size() const { return m_size; }

    void Write(std::string_view bytes);
    /// Returns once all is on the disk.
    void Sync();
    /// Answers the file, open for reading.
    std::unique_ptr<QFile> Commit();

private:
    QString m_target;
    std::unique_ptr<QFile> m_file;
    std::int64_t m_size = 0;
};

} // namespace host
