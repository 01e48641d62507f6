/*
 * Gives plug-ins paths, files and read streams as opaque references. Functions that open or
 * acquire something return a new object that the caller owns, and the matching release operation
 * is an instance of Delete. References coming in go through Unwrap, which rejects null with
 * BadParameter. Streams borrow what they read from, so the file or the bytes must outlast them.
 */
#include "host/core/files.h"

#include "host/core/atoms.h"
#include "host/core/tables.h"

#include <QDir>

#include <cstdlib>

namespace host {
namespace {

struct LocalFileSystem : Referent<FileSystemRef> {};

struct Path : Referent<PathRef> {
    explicit Path(QString pathText) : text(std::move(pathText)) {}

    QString text;
};

struct PlatformPath : Referent<PlatformPathRef> {
    // Encoded once and kept, so the view that PlatformPathText returns holds until the reference
    // is released.
    explicit PlatformPath(const QString& path) : text(QFile::encodeName(path).toStdString()) {}

    std::string text;
};

// Reads the file's current error, so it has to be called before another operation on the file
// changes that.
Error FileError(const QFile& file)
{
    return {ErrorCode::FileError, QString("Cannot read \"%1\": %2.").arg(file.fileName(), file.errorString())};
}

class MemoryStream final : public ReadStream {
public:
    explicit MemoryStream(std::string_view bytes) : m_rest(bytes) {}

    std::size_t Read(std::span<char> buffer) override
    {
        // At most what is left is copied: 10 bytes read through a buffer of 4 come as 4, 4, 2 and
        // then 0, which marks the end.
        const std::size_t count = m_rest.copy(buffer.data(), buffer.size());
        m_rest.remove_prefix(count);
        return count;
    }

private:
    std::string_view m_rest;
};

class FileStream final : public ReadStream {
public:
    // Streams opened on the same file share its position, so reading one moves the others.
    explicit FileStream(QFile& file) : m_file(file) {}

    std::size_t Read(std::span<char> buffer) override
    {
        const qint64 count = m_file.read(buffer.data(), std::ssize(buffer));
        // A negative count is a failure, and must not pass for the 0 that ends a stream or turn
        // into a huge unsigned size.
        if (count < 0)
            throw FileError(m_file);
        return count;
    }

private:
    QFile& m_file;
};

template <typename Class, typename Ref>
void Delete(Ref reference)
{
    // The cast goes back to the class that was created, so Class must match what the reference
    // really is. Null does nothing.
    delete static_cast<Class*>(reference);
}

void* Allocate(std::size_t bytes)
{
    // malloc may answer null for a size of 0, which would look like a lack of memory.
    void* const memory = std::malloc(std::max<std::size_t>(bytes, 1));
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void Free(void* memory)
{
    std::free(memory);
}

void CheckKind(Atom kind)
{
    // Kinds are compared by text, and a kind other than kPathTextKind is refused before any path
    // is made.
    if (AtomText(kind) != kPathTextKind)
        throw ErrorOfCode(ErrorCode::BadParameter);
}

FileSystemRef DefaultFileSystem()
{
    static LocalFileSystem fileSystem;
    return &fileSystem;
}

PathRef PathFromText(FileSystemRef, Atom kind, std::string_view text)
{
    CheckKind(kind);
    // The text need not end in a zero byte, so its length is passed on.
    return NewPath(QFile::decodeName(QByteArray(text.data(), std::ssize(text))));
}

PathRef TemporaryPath(FileSystemRef)
{
    return NewPath(QDir::tempPath());
}

char* DisplayText(FileSystemRef, PathRef path)
{
    // The result comes from Allocate, so the caller gives it back through Free and not through
    // delete.
    return AllocateText(PlatformPath(TextOfPath(path)).text);
}

PlatformPathRef AcquirePlatformPath(FileSystemRef, PathRef path, Atom kind)
{
    CheckKind(kind);
    return new PlatformPath(TextOfPath(path));
}

std::string_view PlatformPathText(PlatformPathRef path)
{
    return Unwrap<PlatformPath>(path).text;
}

FileRef OpenFile(FileSystemRef, PathRef path)
{
    // Held by a unique_ptr until it is open, so a failure deletes the File once the error has been
    // made from it.
    auto file = std::make_unique<File>(TextOfPath(path));
    if (!file->Device().open(QIODevice::ReadOnly))
        throw FileError(file->Device());
    return file.release();
}

PathRef AcquirePathOfFile(FileRef file)
{
    return NewPath(Unwrap<File>(file).Device().fileName());
}

FileSystemRef FileSystemOfFile(FileRef)
{
    return DefaultFileSystem();
}

StreamRef OpenFileStream(FileRef file)
{
    return new FileStream(Unwrap<File>(file).Device());
}

StreamRef OpenMemoryStream(std::string_view bytes)
{
    return new MemoryStream(bytes);
}

std::size_t Read(StreamRef stream, std::span<char> buffer)
{
    return Unwrap<ReadStream>(stream).Read(buffer);
}

} // namespace

char* AllocateText(std::string_view text)
{
    auto* const copy = static_cast<char*>(Allocate(text.size() + 1));
    // The copy returns its length, which is the index of the terminator: abc takes 4 bytes, with
    // the zero at 3.
    copy[text.copy(copy, text.size())] = '\0';
    return copy;
}

PathRef NewPath(const QString& path)
{
    return new Path(path);
}

QString TextOfPath(PathRef path)
{
    return Unwrap<Path>(path).text;
}

std::string ReadStream::ReadAll()
{
    std::string data;
    std::array<char, 0x10000> piece{};
    // Only a count of 0 ends the loop, so a short read is no end. It starts where the stream
    // stands, so anything read before is not included.
    while (const std::size_t count = Read(piece))
        data.append(piece.data(), count);
    return data;
}

void BindFiles(Tables& tables)
{
    tables.Bind<&Free>(AcroSupport::Free);

    tables.Bind<&DefaultFileSystem>(AcroSupport::DefaultFileSystem);
    tables.Bind<&PathFromText>(AcroSupport::PathFromText);
    // Each Delete names the class that the matching function creates; a wrong class here would
    // still compile if it shared the reference type.
    tables.Bind<&Delete<Path, PathRef>>(AcroSupport::ReleasePath);
    tables.Bind<&TemporaryPath>(AcroSupport::TemporaryPath);
    tables.Bind<&DisplayText>(AcroSupport::DisplayText);
    tables.Bind<&AcquirePlatformPath>(AcroSupport::AcquirePlatformPath);
    tables.Bind<&Delete<PlatformPath, PlatformPathRef>>(AcroSupport::ReleasePlatformPath);
    tables.Bind<&PlatformPathText>(AcroSupport::PlatformPathText);

    tables.Bind<&OpenFile>(AcroSupport::OpenFile);
    tables.Bind<&Delete<File, FileRef>>(AcroSupport::CloseFile);
    tables.Bind<&AcquirePathOfFile>(AcroSupport::AcquirePathOfFile);
    tables.Bind<&FileSystemOfFile>(AcroSupport::FileSystemOfFile);

    tables.Bind<&OpenFileStream>(AcroSupport::OpenFileStream);
    tables.Bind<&OpenMemoryStream>(AcroSupport::OpenMemoryStream);
    tables.Bind<&Read>(AcroSupport::ReadStream);
    tables.Bind<&Delete<ReadStream, StreamRef>>(AcroSupport::CloseStream);
}

} // namespace host
