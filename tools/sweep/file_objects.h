// A file's objects and its encryption, as a reader other than the session's document sees them.
#pragma once

#include <QJsonObject>
#include <QStringList>

#include <memory>

/// Values take the form of qpdf's JSON: an object is {"value": ...} or {"stream": {"dict": ..., "data": ...}}, a
/// name is "/Name", a reference "12 0 R", and a string begins with "u:" or "b:". A stream's /Length is left out,
/// for the data tells it. Each reader reads any two files alike, so that values differ only where the
/// files do.
class FileObjects {
public:
    virtual ~FileObjects() = default;

    /// False when the reader lists the objects in a form that cannot be parsed, as qpdf does where a name's bytes
    /// are not UTF-8. Fails the file when the reader cannot read it.
    virtual bool CanList() { return true; }
    /// Of the trailer's entries, those that name objects: /Root, /Info and /Encrypt.
    virtual QJsonObject Trailer() = 0;
    /// By its number and generation, "12 0". Undefined when the file has no such object.
    virtual QJsonValue Object(const QString& key) = 0;
    /// Whether the file's newest cross-reference section holds the object, by its number and generation. A
    /// reference to any other is null, whatever a reader finds by it.
    virtual bool Holds(const QString& key) = 0;
    /// What the reader tells of the encryption, one fact a line: revision, permissions and methods, and how the
    /// empty password opens the file. The same lines for the same encryption; none without encryption.
    virtual QStringList Encryption() = 0;
};

/// How the host's reading gives a string.
enum class StringForm : bool {
    Ignored, ///< "b:" and its bytes in hexadecimal, however the file writes it.
    Told, ///< The same, or "h:" and its bytes where the file writes it in hexadecimal.
};

/// Fails the file when qpdf cannot read it.
std::unique_ptr<FileObjects> ReadWithQpdf(const QString& path);
/// Through the host's objects, with a document of its own. Fails the file when the host cannot open it. A name is
/// spelled as the host hands it.
std::unique_ptr<FileObjects> ReadWithHost(const QString& path, StringForm strings = StringForm::Ignored);

/// The trailer's entries that name objects.
inline const QStringList kTrailerObjects = {"/Root", "/Info", "/Encrypt"};
