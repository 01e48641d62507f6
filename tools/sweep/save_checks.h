// What Save and Save As must keep of the file that the document was read from.
#pragma once

#include "file_objects.h"
#include "session.h"

/// Each check fails the file when it does not hold. The files are read with qpdf where it passed the original,
/// else through the host.
class SaveChecks {
public:
    /// Copies and reads the document's file, which must be as it was opened.
    explicit SaveChecks(Session& session);

    /// Save appends: the file must begin with the original's bytes.
    void CheckPrefix(const QString& path) const;
    /// Each object that the original's trailer reaches must keep its number and its value, but for the entries
    /// that the session changed.
    void CheckObjects(const QString& path, const QString& saving) const;
    /// The encryption, or its absence, must stay as it was, and the same password open the file.
    void CheckEncryption(const QString& path, const QString& saving) const;

private:
    std::unique_ptr<FileObjects> Read(const QString& path) const;
    /// Follows the references from the trailer, though not through the entries that the session changed.
    void Survey(FileObjects& original);
    /// The object's value without the entries that the session changed.
    QJsonValue Unchanged(const QString& key, FileObjects& file) const;
    /// The same of the trailer, which may hold the catalog as a direct object.
    QJsonValue UnchangedTrailer(const QJsonObject& trailer) const;

    Session& m_session;
    const QString m_copy; ///< Of the original.
    const bool m_byQpdf;
    bool m_isCompared = true; ///< False when the objects are too many or too large.
    QJsonObject m_trailer;
    std::map<QString, QJsonValue> m_objects; ///< Those that the trailer reaches, by key.
    QStringList m_encryption;
};
