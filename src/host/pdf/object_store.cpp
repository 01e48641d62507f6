/*
 * Loads, creates and changes the indirect objects of one PDF and keeps account of what each change
 * touches. Edits of dictionaries and arrays resolve the container and pass through Change, which
 * tests whether the document refers to it, applies the edit and then records it. What the trailer
 * leads to, surveyed only when needed, decides whether the document is marked as modified; for a
 * container outside it, what was drawn decides whether the document is refreshed. Any load may set
 * off a repair by MuPDF, so entries are looked up again after RecoverFromRepair. TakeChanges
 * finally turns the recorded containers into object numbers.
 */
#include "host/pdf/object_store.h"

#include "host/pdf/document.h"

namespace host {
namespace {

constexpr int kLongestReferenceChain = 10;
// ArrayAdd really pushes a null for each place in the gap, so this bounds what one call can
// allocate.
constexpr int kLargestArrayGap = 1 << 24;

/// Loads nothing. The entry lasts until the table changes.
pdf_xref_entry* FindEntry(pdf_document* pdf, int number)
{
    if (number <= 0 || number >= pdf_xref_len(Context(), pdf))
        return nullptr;
    pdf_xref_entry* entry = Call([&](fz_context* ctx) { return pdf_get_xref_entry(ctx, pdf, number); });
    // A free entry counts as absent. The two types left are objects with a file offset and members
    // of object streams.
    return entry != nullptr && (entry->type == 'n' || entry->type == 'o') ? entry : nullptr;
}

// Answers a separate object read from the file and leaves the loaded one in the entry alone. The
// seek has to come first, because the parser starts wherever the file stands.
ObjPtr ParseAgain(pdf_document* pdf, const pdf_xref_entry& entry)
{
    return Make([&](fz_context* ctx) {
        fz_seek(ctx, pdf->file, entry.ofs, SEEK_SET);
        return pdf_parse_ind_obj(ctx, pdf, pdf->file, nullptr, nullptr, nullptr, nullptr);
    });
}

// Walks down the direct containers in a value. A reference ends the descent, so objects may form a
// ring through references, but not through direct containers, where every recursive walk would run
// forever.
void CheckFits(pdf_obj* container, pdf_obj* value, int depth = 1)
{
    if (!IsDirectContainer(value))
        return;
    if (value == container)
        throw Error(ErrorCode::BadParameter, "A direct array or dictionary cannot hold itself.");
    CheckNesting(depth);
    ForEachValue(value, [&](pdf_obj* inner) { CheckFits(container, inner, depth + 1); });
}

// Searches one indirect object with a stack of its own instead of recursion. References are not
// followed, so a container is found only in the objects that hold it directly.
bool HoldsAny(pdf_obj* object, const ObjectSet& containers)
{
    std::vector<pdf_obj*> pending{object};
    while (!pending.empty()) {
        pdf_obj* next = pending.back();
        pending.pop_back();
        if (!IsDirectContainer(next))
            continue;
        if (containers.Contains(next))
            return true;
        ForEachValue(next, [&](pdf_obj* value) { pending.push_back(value); });
    }
    return false;
}

Error NoSuchIndex(int index)
{
    return {ErrorCode::BadParameter, QString("The array has no element %1.").arg(index)};
}

} // namespace

bool IsStream(const pdf_xref_entry& entry)
{
    // The data lies either in the file, at stm_ofs, or in memory, in stm_buf.
    return (entry.stm_ofs != 0 || entry.stm_buf != nullptr) && !IsReference(entry.obj)
           && pdf_is_dict(Context(), entry.obj);
}

bool IsNew(const pdf_xref_entry& entry)
{
    return entry.type == 'n' && entry.ofs == 0;
}

int GenerationOf(const pdf_xref_entry& entry)
{
    // For a member of an object stream the field holds its index.
    return entry.type == 'o' ? 0 : entry.gen;
}

// The members are initialized in the order of their declaration, and m_pdf must come before the
// two that read it. After a repair during opening m_repaired starts out true, and
// RecoverFromRepair has nothing to do.
ObjectStore::ObjectStore(Document& document, PdfPtr pdf)
    : m_document(document), m_pdf(std::move(pdf)), m_sourceForms(m_pdf.get()), m_repaired(m_pdf->repair_attempted != 0)
{
}

ObjectStore::~ObjectStore()
{
    static_cast<void>(Attempt([&] { Call([&](fz_context* ctx) { pdf_empty_store(ctx, Pdf()); }); }));
}

std::optional<pdf_xref_entry> ObjectStore::Load(int number)
{
    RecoverFromRepair();
    const pdf_xref_entry* entry = FindEntry(Pdf(), number);
    if (entry != nullptr && entry->obj == nullptr) {
        try {
            Call([&](fz_context* ctx) { pdf_cache_object(ctx, Pdf(), number); });
        } catch (const Error& error) {
            // Running out of memory says nothing about the object, so it must not pass for a
            // missing one.
            if (error.Code() == ErrorCode::NoMemory)
                throw;
            RecoverFromRepair();
            return std::nullopt;
        }
        RecoverFromRepair();
        // Caching may have rebuilt the table, which leaves the earlier pointer stale.
        entry = FindEntry(Pdf(), number);
    }
    return entry != nullptr ? std::optional(*entry) : std::nullopt;
}

void ObjectStore::LearnWrittenForms(int number)
{
    // Change passes the number of the container's parent, which is 0 for a new direct container
    // that belongs to no object yet.
    if (number <= 0 || m_sourceForms.HasLearned(number))
        return;
    if (const std::optional<pdf_xref_entry> entry = Load(number))
        m_sourceForms.Learn(number, *entry, m_document.GetHandles());
}

void ObjectStore::LearnTrailerForms()
{
    m_sourceForms.LearnTrailer(m_document.GetHandles());
}

pdf_obj* ObjectStore::Resolve(pdf_obj* object)
{
    // Steps 0 to 9 follow ten references; if the tenth leads to yet another, step 10 answers null.
    // That also ends a ring of references.
    for (int step = 0; IsReference(object); ++step) {
        const std::optional<pdf_xref_entry> entry = Load(pdf_to_num(Context(), object));
        if (!entry || step == kLongestReferenceChain)
            return PDF_NULL;
        object = entry->obj;
    }
    return object;
}

ObjPtr ObjectStore::Trailer() const
{
    // The keys are removed from a copy, so MuPDF's own trailer stays whole.
    ObjPtr trailer = ShallowCopy(pdf_trailer(Context(), Pdf()));
    for (const char* key : {"Size", "Prev", "XRefStm", "Type", "W", "Index", "Length", "Filter", "DecodeParms", "DL"})
        RemoveKey(trailer.get(), key);
    return trailer;
}

ObjPtr ObjectStore::Add(pdf_obj* value)
{
    const int number = ReserveNumber();
    Define(number, value);
    return NewReference(Pdf(), number);
}

ObjPtr ObjectStore::AddStream(pdf_obj* dict, std::string_view data)
{
    const int number = ReserveNumber();
    Define(number, dict, data);
    return NewReference(Pdf(), number);
}

int ObjectStore::ReserveNumber()
{
    // A dangling reference must not come to mean the new object.
    for (;;) {
        if (!m_referenced || m_repairedSinceSurvey)
            Survey();
        const int number = Call([&](fz_context* ctx) { return pdf_create_object(ctx, Pdf()); }, ErrorCode::TooLarge);
        // Each call of pdf_create_object lengthens the table, so a rejected number does not come
        // up again. If the table ends before 12 and some dictionary already refers to 12, that
        // number is passed over and 13 is tried.
        if (!m_referenced->numbers.Contains(number))
            return number;
    }
}

void ObjectStore::Define(int number, pdf_obj* value, std::optional<std::string_view> streamData)
{
    const ObjPtr reference = NewReference(Pdf(), number);
    const BufferPtr data = streamData ? NewBuffer(*streamData) : nullptr;
    // Noted before the update, so that one which fails halfway is still reported. The reference
    // and the buffer are made earlier, while a failure leaves everything as it was.
    m_changedNumbers.push_back(number);
    Call([&](fz_context* ctx) {
        pdf_update_object(ctx, Pdf(), number, value);
        if (data)
            pdf_update_stream(ctx, Pdf(), reference.get(), data.get(), true);
    });
}

void ObjectStore::Destroy(int number)
{
    const bool referenced = IsReferenced([&](const Reach& reach) { return reach.numbers.Contains(number); });
    const std::optional<pdf_xref_entry> entry = Load(number);
    if (!entry)
        return;
    Call([&](fz_context* ctx) { pdf_delete_object(ctx, Pdf(), number); });
    // The entry is a copy that Load made, so it still tells the generation after the deletion.
    // RecoverFromRepair uses these numbers to delete the objects again.
    m_destroyed.emplace(number, GenerationOf(*entry));
    m_changedNumbers.push_back(number);
    if (referenced) {
        // What only this object referred to is now out of reach, but still in the set.
        m_referencedIsExact = false;
        m_document.NoteModified();
    }
}

void ObjectStore::DictPut(pdf_obj* dict, const char* key, pdf_obj* value)
{
    dict = Resolve(dict);
    PutInOrder(dict);
    // The present value is looked up before the edit, since Change must know what the new one
    // pushes out.
    Change(dict, value, pdf_dict_gets(Context(), dict, key),
           [&] { Call([&](fz_context* ctx) { pdf_dict_puts(ctx, dict, key, value); }, ErrorCode::WrongType); });
}

void ObjectStore::DictRemove(pdf_obj* dict, const char* key)
{
    dict = Resolve(dict);
    // Sorting a large dictionary again after each removal would cost more than MuPDF's plain search.
    pdf_obj* value = pdf_dict_gets(Context(), dict, key);
    // An absent key and a null value both read as PDF_NULL, so the key itself is looked for. If it
    // is absent, nothing counts as changed.
    if (value != PDF_NULL || IndexOfKey(dict, key))
        Change(dict, PDF_NULL, value, [&] { RemoveKey(dict, key); });
}

void ObjectStore::ArrayPut(pdf_obj* array, int index, pdf_obj* value)
{
    ArrayAdd(Resolve(array), index, value, true);
}

void ObjectStore::ArrayInsert(pdf_obj* array, int index, pdf_obj* value)
{
    ArrayAdd(Resolve(array), index, value, false);
}

void ObjectStore::ArrayAdd(pdf_obj* array, int index, pdf_obj* value, bool replace)
{
    const int length = pdf_array_len(Context(), array);
    if (index < 0 || index - length > kLargestArrayGap)
        throw NoSuchIndex(index);
    const auto add = [&](fz_context* ctx) {
        // With 3 elements and index 5, nulls go to 3 and 4 and the value is inserted at 5, the new
        // end. The length is taken before the pushes, so the test below still sees 3.
        for (int i = length; i < index; ++i)
            pdf_array_push(ctx, array, PDF_NULL);
        if (replace && index < length)
            pdf_array_put(ctx, array, index, value);
        else
            pdf_array_insert(ctx, array, value, index);
    };
    Change(array, value, replace ? pdf_array_get(Context(), array, index) : PDF_NULL,
           [&] { Call(add, ErrorCode::WrongType); });
}

void ObjectStore::ArrayRemove(pdf_obj* array, int index)
{
    array = Resolve(array);
    if (index < 0 || index >= pdf_array_len(Context(), array))
        throw NoSuchIndex(index);
    Change(array, PDF_NULL, pdf_array_get(Context(), array, index),
           [&] { Call([&](fz_context* ctx) { pdf_array_delete(ctx, array, index); }); });
}

// Every edit of a container ends here, with the container already resolved. The checks come before
// apply, so a refused value leaves the container untouched.
void ObjectStore::Change(pdf_obj* container, pdf_obj* added, pdf_obj* removed, const std::function<void()>& apply)
{
    LearnWrittenForms(pdf_obj_parent_num(Context(), container));
    CheckFits(container, added);
    // Decided before apply, which may free the removed value. Only a reference or a container can
    // take other objects out of reach; swapping one number for another cannot.
    const bool detaches = IsReference(removed) || IsDirectContainer(removed);
    const bool referenced = IsReferenced([&](const Reach& reach) { return reach.containers.Contains(container); });
    // WasDrawn reads m_referenced, which the call of IsReferenced above has filled.
    const bool drawn = !referenced && WasDrawn(container);

    try {
        if (referenced)
            m_referenced->Extend(*this, added);
        apply();
    } catch (...) {
        // The set may already take in a value that never got attached, so it is dropped and the
        // next question surveys again.
        m_referenced.reset();
        throw;
    }

    m_changedContainers.Insert(container);
    if (referenced) {
        m_referencedIsExact = m_referencedIsExact && !detaches;
        m_document.NoteModified();
    } else if (drawn) {
        // The change may have altered what the drawn roots lead to. With the set empty, further
        // changes there cause no refresh until NoteDrawn is called again.
        m_drawn = {};
        m_document.Refresh();
    }
}

void ObjectStore::NoteDrawn(pdf_obj* object)
{
    m_drawnRoots.Insert(Resolve(object));
}

bool ObjectStore::WasDrawn(pdf_obj* container)
{
    // The roots are followed only now, when a change asks, so that noting a drawn object stays
    // cheap. Taking them out keeps the next call from walking them again.
    const ObjectSet roots = std::exchange(m_drawnRoots, {});
    for (pdf_obj* root : roots.Members())
        m_drawn.Extend(*this, root, &*m_referenced);
    return m_drawn.containers.Contains(container);
}

void ObjectStore::Survey()
{
    m_referenced.reset();
    Reach reach;
    // The walk loads objects, and a repair in the middle of it puts other objects in the table, so
    // the walk starts over. RecoverFromRepair does its work only once, so there are at most two
    // rounds.
    do {
        m_repairedSinceSurvey = false;
        reach = {};
        reach.Extend(*this, Trailer().get());
    } while (m_repairedSinceSurvey);

    // DeclaredLength keeps its first answer, so asking here, before Change applies the edit that
    // led to the survey, fixes the lengths as the file gives them.
    for (const int number : reach.numbers.Members()) {
        const pdf_xref_entry* entry = FindEntry(Pdf(), number);
        if (entry != nullptr && IsStream(*entry))
            DeclaredLength(number);
    }
    m_referenced = std::move(reach);
    m_referencedIsExact = true;
}

bool ObjectStore::IsReferenced(const std::function<bool(const Reach&)>& isIn)
{
    RecoverFromRepair();
    if (!m_referenced || m_repairedSinceSurvey)
        Survey();
    // The set may be too large but not too small, so a no is final. A yes has to be confirmed by
    // the exact set only while the document is unmodified; after that, one needless mark changes
    // nothing.
    return isIn(*m_referenced) && (m_document.IsModified() || isIn(Referenced()));
}

const Reach& ObjectStore::Referenced()
{
    RecoverFromRepair();
    if (!m_referenced || m_repairedSinceSurvey || !m_referencedIsExact)
        Survey();
    return *m_referenced;
}

// The number must belong to an object that can be loaded, or value() throws. A /Length that is not
// an integer counts as 0.
std::int64_t ObjectStore::DeclaredLength(int number)
{
    if (const auto known = m_declaredLengths.find(number); known != m_declaredLengths.end())
        return known->second;
    // A repair replaces an indirect /Length with one that takes in the line end after the data.
    const pdf_xref_entry entry = Load(number).value();
    const ObjPtr dict = m_repaired && !IsNew(entry) ? ParseAgain(Pdf(), entry) : Keep(entry.obj);
    pdf_obj* length = Resolve(pdf_dict_get(Context(), dict.get(), PDF_NAME(Length)));
    return m_declaredLengths[number] = pdf_is_int(Context(), length) ? pdf_to_int64(Context(), length) : 0;
}

// Looks through the whole table for objects that hold a changed container. A number can appear
// twice, for instance when an object was defined and then edited.
std::vector<int> ObjectStore::TakeChanges()
{
    RecoverFromRepair();
    for (int number = 1; number < pdf_xref_len(Context(), Pdf()); ++number) {
        const pdf_xref_entry* entry = FindEntry(Pdf(), number);
        // FindEntry loads nothing, and an entry without a loaded object holds no container.
        if (entry != nullptr && HoldsAny(entry->obj, m_changedContainers))
            m_changedNumbers.push_back(number);
    }
    m_changedContainers = {};
    return std::exchange(m_changedNumbers, {});
}

void ObjectStore::RecoverFromRepair()
{
    // The work is done once, and not while MuPDF is still in the middle of its repair.
    if (m_repaired || !m_pdf->repair_attempted || m_pdf->repair_in_progress)
        return;
    m_repaired = true;
    m_repairedSinceSurvey = true;

    // The forgotten sections come newest first, and the first entry of a number is the one that counted.
    NumberSet seen;
    for (const pdf_xref& section : std::span(m_pdf->saved_xref_sections, m_pdf->saved_num_xref_sections)) {
        for (const pdf_xref_subsec* part = section.subsec; part != nullptr; part = part->next) {
            for (int i = 0; i < part->len; ++i) {
                const pdf_xref_entry& entry = part->table[i];
                // The order of the tests matters. Type 0 means that the section says nothing about
                // the number, so an older one may still count. An entry that was never loaded does
                // mark its number as seen, which keeps an older object from being restored in its
                // place.
                if (entry.type != 0 && seen.Insert(part->start + i) && entry.obj != nullptr)
                    Restore(part->start + i, entry);
            }
        }
    }
    // A repair scans the file, where the destroyed objects still stand, and so brings them back.
    for (const int number : std::views::keys(m_destroyed))
        Call([&](fz_context* ctx) { pdf_delete_object(ctx, Pdf(), number); });
    m_document.NoteRepaired();
}

void ObjectStore::Restore(int number, const pdf_xref_entry& forgotten)
{
    pdf_xref_entry* entry = Call([&](fz_context* ctx) { return pdf_get_incremental_xref_entry(ctx, Pdf(), number); });
    // The list takes over the entry's hold on the object instead of dropping it.
    m_displaced.emplace_back(entry->obj);
    fz_drop_buffer(Context(), entry->stm_buf);
    *entry = forgotten;
    // The forgotten section keeps its own hold on both, so the copied entry needs another.
    pdf_keep_obj(Context(), entry->obj);
    fz_keep_buffer(Context(), entry->stm_buf);
}

} // namespace host
