// Memory, paths, files and read streams, as plug-ins see them.
#pragma once

#include "hostapi/acro_support.h"

#include <QFile>

namespace host {

class Tables;

/// A copy of the text, closed by a zero, for a plug-in to free with AcroSupport::Free.
char* AllocateText(std::string_view text);

/// A new path, for a plug-in to release.
PathRef NewPath(const QString& path);
QString TextOfPath(PathRef path);

/// Names a file, and can read it.
class File : public Referent<FileRef> {
public:
    explicit File(const QString& path) : m_file(path) {}

    QFile& Device() { return m_file; }

private:
    QFile m_file;
};

/// The source behind a StreamRef. AcroSupport::CloseStream deletes it.
class ReadStream : public Referent<StreamRef> {
public:
    virtual ~ReadStream() = default;

    /// Fills the buffer and answers the count, which is short only at the end of the data. Throws Error.
    virtual std::size_t Read(std::span<char> buffer) = 0;

    /// All that is left to read.
    std::string ReadAll();
};

void BindFiles(Tables& tables);

} // namespace host
