#pragma once

#include "hostapi/pd_model.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

struct pdf_document;

namespace host {

class File;
class Handles;
class ObjectStore;
class Saver;

/// An open PDF. Its owner closes it by destroying it, which must happen before the Kernel goes.
class Document : public QObject {
    Q_OBJECT

public:
    /// Asked until it gives the right password, or none. `retry` tells that the last one was wrong.
    using PasswordPrompt = std::function<std::optional<QString>(bool retry)>;

    /// Null when the prompt gives up. Throws an Error that names the file and the reason, also for a
    /// password that is needed when there is no prompt. A document needs a catalog with /Pages to open;
    /// whether its pages can be had shows later.
    static std::unique_ptr<Document> Open(const QString& path, const PasswordPrompt& prompt = {});
    /// A document without pages or file. Plug-ins get no notifications about it.
    static std::unique_ptr<Document> CreateTemporary();

    /// These throw for a document that is closed, or never was open.
    static Document& Of(DocRef doc);
    static Document& Of(CosDoc doc);
    static Document& Of(CosObj object);
    /// Null where Of would throw.
    static Document* Find(DocRef doc);

    /// Sends DocWillClose, then emits Closing.
    ~Document() override;

    DocRef Ref() const { return DocRef{m_id}; }
    CosDoc CosRef() const { return CosDoc{m_id}; }

    bool IsTemporary() const { return m_file == nullptr; }
    /// Absolute; empty for a temporary document.
    QString Path() const;
    /// The same object for the document's whole life; null for a temporary document.
    File* GetFile() const { return m_file.get(); }

    DocFlags Flags();
    void ClearFlags(DocFlags flags);
    bool IsModified() const { return (m_flags & DOC_NEEDS_SAVE) != 0; }
    /// False for an encrypted document that was opened without its password, since its strings and streams
    /// are in the clear: a stream under a crypt filter of its own can be neither read nor written.
    bool HasKey() const { return m_hasKey; }

    /// Grows whenever something parsed or drawn from the document may have become out of date.
    std::uint64_t Revision() const { return m_revision; }
    /// Drops what MuPDF has cached, advances the revision and emits Changed. Modifies nothing.
    void Refresh();
    /// Emits RedrawRequested: the pages are to be drawn anew, from what was recorded of them, since nothing that
    /// they are drawn from has changed.
    void Redraw() { Q_EMIT RedrawRequested(); }

    /// Appends the changes to the file; a repaired document is written anew. On failure both throw an
    /// Error that names the file and the reason, and leave the file and the flags as they were.
    void Save();
    /// Writes the whole document anew, and makes that file the document's own.
    void SaveAs(const QString& path);

    // For the code that knows MuPDF.

    /// To read from. Every change goes through Objects(). What MuPDF has cached of other documents goes.
    pdf_document* Pdf() const;
    /// Empties MuPDF's cache of other documents, before MuPDF loads what this one refers to.
    void HoldCache() const;
    ObjectStore& Objects() const { return *m_objects; }
    Handles& GetHandles() const { return *m_handles; }

Q_SIGNALS:
    /// The revision has advanced. Comes in the middle of a plug-in's work: schedule, do not draw.
    void Changed();
    void FlagsChanged();
    void PathChanged();
    void RedrawRequested();
    /// The document is still whole.
    void Closing();

private:
    friend class ObjectStore;

    /// Takes over the reference to `pdf`.
    explicit Document(pdf_document* pdf);

    void SetFlags(DocFlags flags);
    void NoteModified();
    void NoteRepaired();
    Saver& GetSaver();

    std::unique_ptr<ObjectStore> m_objects;
    std::unique_ptr<Handles> m_handles;
    DocFlags m_flags;
    std::uint32_t m_id;
    std::uint64_t m_revision = 1;
    bool m_hasKey = true;
    std::unique_ptr<Saver> m_saver;
    std::unique_ptr<File> m_file;
};

} // namespace host
