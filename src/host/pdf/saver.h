#pragma once

#include "host/pdf/section_writer.h"

#include <QFile>

namespace host {

/// Saves one document, and knows how it differs from its file.
///
/// MuPDF goes on reading from the source, the file that was opened, even after a save has replaced it. An
/// update is appended to the current file, the one last written. Both are held open, so neither depends on
/// what its path has come to mean.
class Saver {
public:
    /// The password opens the file again; nothing where it opened without one.
    Saver(Document& document, const QString& path, std::optional<QString> password);

    /// Both throw an Error that gives the reason, and then have changed nothing.
    void Update(const QString& path);
    void Rewrite(const QString& path);

    /// The file's cross-reference table has turned out wrong, so nothing can be appended to it.
    void NoteRepaired() { m_lastSection.reset(); }

private:
    /// An open file that can tell whether another program has written into it.
    class HeldFile {
    public:
        explicit HeldFile(std::unique_ptr<QFile> file);

        bool IsIntact() const { return Stamp() == m_stamp; }
        void CopyTo(ReplacementFile& target);

    private:
        std::array<std::int64_t, 3> Stamp() const;

        std::unique_ptr<QFile> m_file;
        std::array<std::int64_t, 3> m_stamp;
    };

    std::vector<int> Prepare();
    void Append(const QString& path, const std::vector<int>& referenced);
    void Commit(ReplacementFile& file, const SectionEnd& end, const std::vector<int>& written);
    void Verify(const QString& path, const std::vector<int>& written) const;

    Document& m_document;
    std::optional<QString> m_password;
    HeldFile m_source;
    HeldFile m_current;
    std::optional<SectionEnd> m_lastSection; ///< Of the current file; nothing when it cannot be appended to.
    NumberSet m_changed; ///< The objects that differ from the source.
    NumberSet m_unsaved; ///< Those that differ from the current file, or that it lacks.
};

} // namespace host
