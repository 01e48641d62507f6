/*
 * Matches the text of an object in the file with the object that MuPDF has parsed from it, and
 * leaves what it finds in Handles. Learn and LearnTrailer first look through the parsed object,
 * and have the file read only if something in it calls for that. Apply then finds the values by
 * path or by number, which works only while the object is still as parsed.
 */
#include "host/pdf/source_forms.h"

#include "host/pdf/handles.h"
#include "host/pdf/numbers.h"
#include "host/pdf/object_store.h"

namespace host {
namespace {

/// A real that the plug-ins are told of by its spelling, since it does not read as a 16.16 number.
bool IsBeyondFixed(pdf_obj* object)
{
    return pdf_is_real(Context(), object) && !FitsFixed(pdf_to_real(Context(), object));
}

/// Whether the file's text may tell more of the object than MuPDF knows.
bool NeedsSource(pdf_obj* object, int depth = 0)
{
    fz_context* ctx = Context();
    // This comes first because MuPDF's type checks look through references, and the target has a
    // text of its own.
    if (IsReference(object))
        return false;
    if (pdf_is_string(ctx, object) || MayBeCut(object) || IsBeyondFixed(object))
        return true;
    if (!IsDirectContainer(object) || depth == kMaxNesting)
        return false;
    const bool isDict = pdf_is_dict(ctx, object);
    const int count = isDict ? pdf_dict_len(ctx, object) : pdf_array_len(ctx, object);
    for (int i = 0; i < count; ++i) {
        if (isDict && MayBeCut(pdf_dict_get_key(ctx, object, i)))
            return true;
        if (NeedsSource(isDict ? pdf_dict_get_val(ctx, object, i) : pdf_array_get(ctx, object, i), depth + 1))
            return true;
    }
    return false;
}

/// Null where the path leads nowhere. It does not pass through references.
pdf_obj* Follow(pdf_obj* object, const ValuePath& path)
{
    fz_context* ctx = Context();
    // In [<41> (B) <</K <42>>>] the hexadecimal strings have the paths {0} and {2, "K"}: element
    // 0, and key K of element 2.
    for (const std::variant<std::string, int>& step : path) {
        if (IsReference(object))
            return nullptr;
        if (const int* index = std::get_if<int>(&step))
            object = pdf_array_get(ctx, object, *index);
        else
            object = pdf_dict_gets(ctx, object, std::get<std::string>(step).c_str());
    }
    return object;
}

/// Gives the reals beyond 16.16 the spelling that the text has for their value. It does not pass through references.
void NoteSpellings(pdf_obj* object, const RealSpellings& reals, Handles& handles, int depth = 0)
{
    if (IsBeyondFixed(object)) {
        // The map holds one spelling for each value: where an object has 100000.0 and then
        // 100000.00, both get the first.
        if (const auto spelling = reals.find(pdf_to_real(Context(), object)); spelling != reals.end()) {
            WrittenForm form = handles.FormOf(object);
            form.spelling = spelling->second;
            handles.SetForm(object, form);
        }
    } else if (IsDirectContainer(object) && depth < kMaxNesting) {
        ForEachValue(object, [&](pdf_obj* value) { NoteSpellings(value, reals, handles, depth + 1); });
    }
}

/// `object` is what MuPDF has read from the text.
void Apply(const SourceText& source, pdf_obj* object, Handles& handles)
{
    for (const ValuePath& path : source.hexStrings) {
        pdf_obj* string = Follow(object, path);
        if (!IsReference(string) && pdf_is_string(Context(), string))
            handles.SetForm(string, {.hex = true});
    }
    for (const std::string& name : source.longNames)
        handles.Names().Note(name);
    NoteSpellings(object, source.reals, handles);
}

} // namespace

void SourceForms::Learn(int number, const pdf_xref_entry& entry, Handles& handles)
{
    if (m_learned.Contains(number))
        return;
    // For such an entry `ofs` is the number of the object stream. If this handles `number` too,
    // the Insert below finds it present and the object is not learned twice.
    if (entry.type == 'o')
        LearnMembers(static_cast<int>(entry.ofs), handles);
    if (m_learned.Insert(number))
        LearnObject(number, entry, handles);
}

void SourceForms::LearnMembers(int objectStream, Handles& handles)
{
    for (const int member : m_source.MembersOf(objectStream)) {
        if (member <= 0 || member >= pdf_xref_len(Context(), m_pdf) || m_learned.Contains(member))
            continue;
        const pdf_xref_entry entry =
            *Call([&](fz_context* ctx) { return pdf_get_xref_entry_no_null(ctx, m_pdf, member); });
        // The stream may list an object that a newer section has put elsewhere, and whose text
        // here is out of date. One not loaded yet stays unmarked, so that a later Learn can still
        // take it.
        if (entry.type == 'o' && entry.ofs == objectStream && entry.obj != nullptr) {
            m_learned.Insert(member);
            LearnObject(member, entry, handles);
        }
    }
}

void SourceForms::LearnObject(int number, const pdf_xref_entry& entry, Handles& handles)
{
    if (entry.obj != nullptr && !IsNew(entry) && NeedsSource(entry.obj))
        Apply(m_source.TextOf(number, entry), entry.obj, handles);
}

void SourceForms::LearnTrailer(Handles& handles)
{
    // A repaired file has a trailer that MuPDF has rebuilt, so the text of a section need not
    // match it.
    if (std::exchange(m_hasLearnedTrailer, true) || m_pdf->repair_attempted)
        return;
    pdf_obj* trailer = pdf_trailer(Context(), m_pdf);
    if (NeedsSource(trailer))
        Apply(m_source.TextOfTrailer(), trailer, handles);
}

} // namespace host
