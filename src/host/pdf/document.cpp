/*
 * Keeps the open PDFs in a table by identifier, so that a reference from outside can be turned
 * into its Document or refused. Open adds a saver and a file to what the constructor sets up; a
 * temporary document has neither. A modification sets the flags, drops cached data and advances
 * the revision before plug-ins hear of it. Access through Pdf first claims the MuPDF cache that
 * all documents share.
 */
#include "host/pdf/document.h"

#include "host/core/files.h"
#include "host/core/kernel.h"
#include "host/pdf/handles.h"
#include "host/pdf/object_store.h"
#include "host/pdf/opening.h"
#include "host/pdf/saver.h"

#include <QFileInfo>

namespace host {
namespace {

constexpr DocFlags kModifiedFlags = DOC_NEEDS_SAVE | DOC_IS_MODIFIED;

/// By identifier, which is never issued again. Null once closed.
std::vector<Document*> g_documents{nullptr};

/// The one document whose objects MuPDF may hold in its cache, which all documents share. Looking there for a
/// direct object, MuPDF compares it with those of other documents as if they belonged to the same one, and
/// writes beyond the end of that one's tables.
const Document* g_cacheHolder = nullptr;

std::uint32_t NextId()
{
    // Slot 0 is taken from the start, so identifiers begin at 1, and kLastDocumentId is the last
    // one issued. Closing a document frees no slot, so the limit counts all that were ever opened.
    if (g_documents.size() > Handle::kLastDocumentId)
        throw Error(ErrorCode::TooLarge, "Too many documents have been opened.");
    g_documents.push_back(nullptr);
    return static_cast<std::uint32_t>(g_documents.size() - 1);
}

/// Runs the body, and has whatever goes wrong in it name the file.
auto NamingFile(const QString& verb, const QString& path, auto body)
{
    const auto named = [&](const Error& error) {
        return Error(error.Code(), QString("Cannot %1 \"%2\". %3").arg(verb, path, error.Message()));
    };
    try {
        return body();
    } catch (const Error& error) {
        throw named(error);
    } catch (const std::bad_alloc&) {
        throw named(ErrorOfCode(ErrorCode::NoMemory));
    }
}

} // namespace

std::unique_ptr<Document> Document::Open(const QString& path, const PasswordPrompt& prompt)
{
    return NamingFile("open", path, [&]() -> std::unique_ptr<Document> {
        OpenedPdf opened = OpenPdf(path, prompt);
        if (!opened.pdf)
            return nullptr;
        // The constructor is private, which rules out make_unique.
        std::unique_ptr<Document> document(new Document(opened.pdf.release()));
        document->m_hasKey = opened.password.has_value();
        document->m_saver = std::make_unique<Saver>(*document, path, opened.password);
        // Made absolute, so that a later change of the working directory does not matter.
        document->m_file = std::make_unique<File>(QFileInfo(path).absoluteFilePath());
        return document;
    });
}

std::unique_ptr<Document> Document::CreateTemporary()
{
    return std::unique_ptr<Document>(new Document(Call(pdf_create_document)));
}

Document::Document(pdf_document* pdf)
    : m_objects(std::make_unique<ObjectStore>(*this, PdfPtr(pdf))), m_handles(std::make_unique<Handles>()),
      m_flags(pdf->repair_attempted ? DOC_WAS_REPAIRED : 0), m_id(NextId())
{
    // Entered once the members are built: if one of them throws, the table keeps no pointer to the
    // failed document.
    g_documents[m_id] = this;
}

Document::~Document()
{
    if (!IsTemporary())
        Kernel::Current().notifications.Broadcast(Notification::DocWillClose, Ref());
    Q_EMIT Closing();
    // Cleared only after the notification and the signal, so that their receivers can still look
    // the document up.
    g_documents[m_id] = nullptr;
    // HoldCache would otherwise reach through a dangling pointer when the next document claims the
    // cache.
    if (g_cacheHolder == this)
        g_cacheHolder = nullptr;
}

Document* Document::Find(DocRef doc)
{
    const auto id = static_cast<std::size_t>(doc);
    // Zero, a closed document and an identifier that was never issued all give null.
    return id < g_documents.size() ? g_documents[id] : nullptr;
}

Document& Document::Of(DocRef doc)
{
    Document* document = Find(doc);
    if (document == nullptr)
        throw Error(ErrorCode::StaleHandle, "The document is not open.");
    return *document;
}

Document& Document::Of(CosDoc doc)
{
    return Of(static_cast<DocRef>(doc));
}

QString Document::Path() const
{
    return IsTemporary() ? QString() : m_file->Device().fileName();
}

pdf_document* Document::Pdf() const
{
    HoldCache();
    return m_objects->Pdf();
}

void Document::HoldCache() const
{
    if (g_cacheHolder == this)
        return;
    if (g_cacheHolder != nullptr) {
        pdf_document* const other = g_cacheHolder->m_objects->Pdf();
        static_cast<void>(Attempt([&] { Call([&](fz_context* ctx) { pdf_empty_store(ctx, other); }); }));
    }
    g_cacheHolder = this;
}

DocFlags Document::Flags()
{
    // Comes before the flags are read, since noting a repair changes them.
    m_objects->RecoverFromRepair();
    return m_flags;
}

void Document::ClearFlags(DocFlags flags)
{
    SetFlags(m_flags & ~flags);
}

void Document::SetFlags(DocFlags flags)
{
    // The new flags are stored before the signal, so its receivers see them; setting the same
    // flags again emits nothing.
    if (std::exchange(m_flags, flags) != flags)
        Q_EMIT FlagsChanged();
}

void Document::Refresh()
{
    pdf_document* pdf = Pdf();
    Call([&](fz_context* ctx) {
        pdf_empty_store(ctx, pdf);
        pdf_drop_ocg(ctx, pdf);
        // MuPDF reads the layer settings again when it finds null here; the old pointer would lead
        // to freed memory.
        pdf->ocg = nullptr;
    });
    ++m_revision;
    Q_EMIT Changed();
}

void Document::NoteModified()
{
    SetFlags(m_flags | kModifiedFlags);
    Refresh();
    if (!IsTemporary())
        Kernel::Current().notifications.Broadcast(Notification::DocDidChange, Ref());
}

void Document::NoteRepaired()
{
    // There is no saver in a temporary document, nor in one that Open is still setting up.
    if (m_saver)
        m_saver->NoteRepaired();
    SetFlags(m_flags | DOC_WAS_REPAIRED);
    Refresh();
}

void Document::Save()
{
    NamingFile("save", Path(), [&] { GetSaver().Update(Path()); });
    // Reached only when Update has not thrown, so a failed save leaves the document marked as
    // modified.
    ClearFlags(kModifiedFlags | DOC_WAS_REPAIRED);
}

void Document::SaveAs(const QString& path)
{
    NamingFile("save", path, [&] { GetSaver().Rewrite(path); });
    // Closed first, as a QFile must not be renamed while open. Only the name changes, so pointers
    // from GetFile stay valid.
    m_file->Device().close();
    m_file->Device().setFileName(QFileInfo(path).absoluteFilePath());
    ClearFlags(kModifiedFlags | DOC_WAS_REPAIRED);
    Q_EMIT PathChanged();
    Kernel::Current().notifications.Broadcast(Notification::DocDidSaveAs, Ref());
}

Saver& Document::GetSaver()
{
    if (IsTemporary())
        throw Error(ErrorCode::BadParameter, "The document is a temporary one.");
    return *m_saver;
}

} // namespace host
