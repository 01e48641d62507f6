#pragma once

#include "host/pdf/reach.h"
#include "host/pdf/source_forms.h"

#include <map>

namespace host {

class Document;

/// The objects of a document, and the only way to change them: a change made with MuPDF's own functions
/// sets no flag and is not saved. Those are for filling a new direct container before it is handed in here.
///
/// Beware of pdf_load_page and the pdf_annot functions: they make up appearances, and for that they alter
/// annotation dictionaries and swap them for copies, which cuts off the handles into them.
///
/// A container may be given as a reference. Values are borrowed. Everything here throws Error.
class ObjectStore {
public:
    ObjectStore(Document& document, PdfPtr pdf);
    /// Takes the document's objects out of MuPDF's caches, where they would outlive it.
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    pdf_document* Pdf() const { return m_pdf.get(); }

    /// Nothing for an object that does not exist or cannot be parsed.
    std::optional<pdf_xref_entry> Load(int number);
    /// Once for each object: gives its strings the form that the file writes them in, and notes the whole spelling
    /// of its long names. Call it before the form of one of them matters, since reading the file for every object
    /// loaded would cost too much. Every change here calls it first, so that a string put in later is not taken for
    /// the one that the file had there.
    void LearnWrittenForms(int number);
    /// The same for the trailer.
    void LearnTrailerForms();
    /// What a reference stands for; any other object as it is.
    pdf_obj* Resolve(pdf_obj* object);
    /// The trailer without the entries that describe one cross-reference section.
    ObjPtr Trailer() const;

    /// A new indirect object with this direct value; answers the reference.
    ObjPtr Add(pdf_obj* value);
    /// The direct dictionary becomes the stream's own and gets its /Length. The data is already encoded.
    ObjPtr AddStream(pdf_obj* dict, std::string_view data);
    /// For objects that refer to each other: a number that nothing uses or refers to, to Define later.
    int ReserveNumber();
    void Define(int number, pdf_obj* value, std::optional<std::string_view> streamData = std::nullopt);
    void Destroy(int number);

    void DictPut(pdf_obj* dict, const char* key, pdf_obj* value);
    void DictRemove(pdf_obj* dict, const char* key);
    /// Beyond the end, both fill the gap with nulls.
    void ArrayPut(pdf_obj* array, int index, pdf_obj* value);
    void ArrayInsert(pdf_obj* array, int index, pdf_obj* value);
    void ArrayRemove(pdf_obj* array, int index);

    /// Call it before drawing or parsing an object that the document may not refer to: a later change in or
    /// below that object then advances the revision.
    void NoteDrawn(pdf_obj* object);

    /// MuPDF may rebuild the cross-reference table in the middle of any read, and then forgets every object
    /// that it had loaded. This brings them back, with their changes and their identity.
    void RecoverFromRepair();

    /// Exactly what the document refers to now.
    const Reach& Referenced();
    /// The numbers of the objects made, changed or destroyed since the last call.
    std::vector<int> TakeChanges();
    /// The generation that each had, by number.
    const std::map<int, int>& Destroyed() const { return m_destroyed; }
    /// The /Length that the file gives a stream, whatever has been done to the entry since.
    std::int64_t DeclaredLength(int number);

private:
    void Survey();
    bool IsReferenced(const std::function<bool(const Reach&)>& isIn);
    bool WasDrawn(pdf_obj* container);
    void Change(pdf_obj* container, pdf_obj* added, pdf_obj* removed, const std::function<void()>& apply);
    void ArrayAdd(pdf_obj* array, int index, pdf_obj* value, bool replace);
    void Restore(int number, const pdf_xref_entry& forgotten);

    Document& m_document;
    PdfPtr m_pdf;
    SourceForms m_sourceForms;
    bool m_repaired;
    std::vector<ObjPtr> m_displaced; ///< Loaded again by a repair. Somebody may have borrowed them.

    /// Surveyed at the first change, not on opening. It grows as objects are attached; when one is
    /// detached it is merely too large, which is put right only when a flag or a save depends on it.
    std::optional<Reach> m_referenced;
    bool m_referencedIsExact = false;
    bool m_repairedSinceSurvey = false;

    ObjectSet m_drawnRoots; ///< Not yet followed into m_drawn.
    Reach m_drawn;

    /// A direct container may sit in several indirect objects, so those are only looked for on saving.
    ObjectSet m_changedContainers;
    std::vector<int> m_changedNumbers;
    std::map<int, int> m_destroyed;
    std::unordered_map<int, std::int64_t> m_declaredLengths;
};

bool IsStream(const pdf_xref_entry& entry);
/// Whether it was made since the document was opened.
bool IsNew(const pdf_xref_entry& entry);
int GenerationOf(const pdf_xref_entry& entry);

} // namespace host
