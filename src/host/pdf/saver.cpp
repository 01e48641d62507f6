/*
 * Saves a document either by copying the current file and appending what has changed, or by
 * writing all that is referenced anew. Both ways start with Prepare, fill a ReplacementFile and
 * end in Commit, which puts it in place only after it has opened again. The set m_changed is
 * measured against the source and only grows; m_unsaved is measured against the file last written,
 * and a commit takes out what it wrote.
 */
#include "host/pdf/saver.h"

#include "host/pdf/object_store.h"
#include "host/pdf/opening.h"
#include "host/pdf/replacement_file.h"

#include <sys/stat.h>

namespace host {
namespace {

constexpr std::int64_t kCopyStep = 1 << 20;

std::unique_ptr<QFile> OpenForReading(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw Error(ErrorCode::FileError, file->errorString() + '.');
    return file;
}

std::optional<SectionEnd> LastSectionOf(pdf_document* pdf)
{
    constexpr std::size_t kLookAhead = 256;
    if (pdf->repair_attempted)
        return std::nullopt;
    // A classic table starts with the word xref; anything else, such as "12 0 obj", is taken for a
    // cross-reference stream. Finish gives an appended section the same form.
    const QByteArray start = QByteArray::fromStdString(ReadSource(pdf, pdf->startxref, kLookAhead));
    return SectionEnd{.xrefOffset = pdf->startxref,
                      .size = pdf_dict_get_int(Context(), pdf_trailer(Context(), pdf), PDF_NAME(Size)),
                      .isStream = !start.trimmed().startsWith("xref")};
}

std::string HeaderOf(const pdf_document* pdf)
{
    // Ten times the version. A damaged header gives none, or nonsense.
    const int version = pdf->version >= 10 && pdf->version <= 20 ? pdf->version : 17;
    // Version 17 gives %PDF-1.7. The four bytes above 127 in the second line mark the file as
    // binary.
    return "%PDF-" + std::to_string(version / 10) + '.' + std::to_string(version % 10) + "\n%\xE2\xE3\xCF\xD3\n";
}

} // namespace

// The stamp is read through m_file, so m_file has to be declared before m_stamp.
Saver::HeldFile::HeldFile(std::unique_ptr<QFile> file) : m_file(std::move(file)), m_stamp(Stamp()) {}

std::array<std::int64_t, 3> Saver::HeldFile::Stamp() const
{
    // Asked of the open handle, not of the path, so a file that a save has replaced still counts
    // as intact.
    struct stat status {};
    fstat(m_file->handle(), &status);
    return {status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

void Saver::HeldFile::CopyTo(ReplacementFile& target)
{
    // After a commit the position is behind the last byte written.
    m_file->seek(0);
    for (QByteArray bytes; !(bytes = m_file->read(kCopyStep)).isEmpty();)
        target.Write({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    // A read comes back empty at the end and on failure alike; only the size tells them apart. The
    // target must have been empty before.
    if (target.Size() != m_stamp.front())
        throw Error(ErrorCode::FileError, m_file->errorString() + '.');
}

Saver::Saver(Document& document, const QString& path, std::optional<QString> password)
    : m_document(document), m_password(std::move(password)), m_source(OpenForReading(path)),
      m_current(OpenForReading(path)), m_lastSection(LastSectionOf(document.Pdf()))
{
}

/// Answers the numbers that the document refers to.
std::vector<int> Saver::Prepare()
{
    // Objects are still read from the source during a save, so foreign bytes in it would end up in
    // the new file.
    if (!m_source.IsIntact())
        throw Error(ErrorCode::FileError, "Another program has changed the file that the document is read from.");
    std::vector<int> referenced = m_document.Objects().Referenced().numbers.Members();
    for (const int number : m_document.Objects().TakeChanges()) {
        m_changed.Insert(number);
        m_unsaved.Insert(number);
    }
    return referenced;
}

void Saver::Update(const QString& path)
{
    // Loading the objects may yet bring about a repair.
    const std::vector<int> referenced = Prepare();
    if (m_lastSection && m_current.IsIntact())
        Append(path, referenced);
    else
        Rewrite(path);
}

void Saver::Append(const QString& path, const std::vector<int>& referenced)
{
    std::vector<int> written;
    // A changed object that nothing refers to is not written, but stays in m_unsaved until it is
    // referenced again.
    std::ranges::copy_if(referenced, std::back_inserter(written), [&](int n) { return m_unsaved.Contains(n); });

    ReplacementFile file(path);
    m_current.CopyTo(file);
    SectionEnd end = m_lastSection.value();
    if (m_document.IsModified() || !written.empty()) {
        // The copied file need not end with a line break.
        file.Write("\n");
        SectionWriter section(m_document, m_changed, file);
        for (const int number : written)
            section.Write(number);
        for (const auto& [number, generation] : m_document.Objects().Destroyed()) {
            // Numbers from the old size upwards were never in the file and need no free entry:
            // with a size of 50, an object 60 that was made and destroyed since is passed over.
            if (m_unsaved.Contains(number) && number < end.size) {
                section.WriteFree(number, generation + 1);
                written.push_back(number);
            }
        }
        end = section.Finish(end);
    }
    Commit(file, end, written);
}

void Saver::Rewrite(const QString& path)
{
    const std::vector<int> referenced = Prepare();
    ReplacementFile file(path);
    file.Write(HeaderOf(m_document.Pdf()));
    SectionWriter section(m_document, m_changed, file);
    section.WritePacked(referenced);
    Commit(file, section.Finish(std::nullopt), referenced);

    // What was left out can still be attached again.
    const Reach& reach = m_document.Objects().Referenced();
    // They count as unsaved even when unchanged, because the new file lacks them; a later Append
    // then writes them once they are referenced.
    for (int number = 1; number < pdf_xref_len(Context(), m_document.Pdf()); ++number) {
        if (!reach.numbers.Contains(number))
            m_unsaved.Insert(number);
    }
}

void Saver::Commit(ReplacementFile& file, const SectionEnd& end, const std::vector<int>& written)
{
    // The bytes must be on the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    file.Sync();
    try {
        Verify(file.TemporaryPath(), written);
    } catch (const Error& error) {
        throw Error(error.Code(), "The saved file would not open again. " + error.Message());
    }
    // From here on the target is replaced. The state changes only now, so that a failure further
    // up leaves it matching the old file.
    m_current = HeldFile(file.Commit());
    m_lastSection = end;
    for (const int number : written)
        m_unsaved.Erase(number);
}

void Saver::Verify(const QString& path, const std::vector<int>& written) const
{
    // The password is offered once; a second request gets nothing, which ends the attempt.
    const PdfPtr saved = OpenPdf(path, [&](bool retry) { return retry ? std::nullopt : m_password; }).pdf;
    if (!saved)
        throw Error(ErrorCode::DamagedDocument,
                    m_password ? "Its password is no longer accepted." : "It would need a password.");
    for (const int number : written) {
        // Freed numbers no longer load and are passed over, as are objects that are the same as in
        // the source.
        if (m_changed.Contains(number) && m_document.Objects().Load(number))
            Call([&](fz_context* ctx) { pdf_cache_object(ctx, saved.get(), number); });
    }
    // Checked last, because loading the objects above can also set off a repair.
    if (saved->repair_attempted)
        throw Error(ErrorCode::DamagedDocument, "It would need repair.");
}

} // namespace host
