// What Save and Save As must keep of the file that the document was read from.
#pragma once

#include "file_objects.h"
#include "session.h"

/// Each check fails the file when it does not hold. The files are read with qpdf where it passed the original and
/// can list its objects, else through the host. Either way, a reference is read as the file's newest
/// cross-reference section has it, and a dictionary's entry whose value is null counts as absent.
class SaveChecks {
public:
    /// Copies and reads the document's file, which must be as it was opened.
    explicit SaveChecks(Session& session);

    /// Save appends: the file must begin with the original's bytes.
    void CheckPrefix(const QString& path) const;
    /// Each object that the original's trailer reaches must keep its number and its value, but for the entries
    /// that the session changed.
    void CheckObjects(const QString& path, const QString& saving) const;
    /// The same objects must write each string as they did, in hexadecimal or not, and spell each name as they
    /// did, by the host's reading of both files.
    void CheckForms(const QString& path, const QString& saving) const;
    /// The encryption, or its absence, must stay as it was, and the same password open the file.
    void CheckEncryption(const QString& path, const QString& saving) const;

private:
    /// What one reader found of the original.
    struct Reading {
        QJsonValue trailer;
        std::map<QString, QJsonValue> objects; ///< Those that the trailer reaches, by key.
    };

    std::unique_ptr<FileObjects> Read(const QString& path) const;
    /// Follows the references from the trailer, though not through the entries that the session changed. None when
    /// the objects are too many.
    std::optional<Reading> Survey(FileObjects& original) const;
    /// Where the file differs from the reading; reports the objects that it kept.
    QStringList Differences(const Reading& original, FileObjects& file, const QString& kept) const;
    /// The object's value without the entries that the session changed.
    QJsonValue Unchanged(const QString& key, FileObjects& file) const;
    /// The same of the trailer, which may hold the catalog as a direct object.
    QJsonValue UnchangedTrailer(FileObjects& file) const;

    Session& m_session;
    const QString m_copy; ///< Of the original.
    bool m_byQpdf;
    std::optional<Reading> m_values; ///< None when the objects are too many or too large.
    std::optional<Reading> m_forms; ///< By the host, which tells the strings' forms.
    QStringList m_encryption;
};
