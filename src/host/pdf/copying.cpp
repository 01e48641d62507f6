/*
 * Copies an object, within one document or from one into another, together with what it refers to
 * where the depth or the change of document asks for that. CopyObject builds a Copier for the one
 * call; it copies direct values by recursion, but only queues the indirect objects that it meets.
 * A loop then works the queue off, and each object copied there may add more. The map from old to
 * new numbers is filled before an object's contents are copied, so shared and circular references
 * all end at the one copy.
 */
#include "host/pdf/copying.h"

#include "host/pdf/handles.h"
#include "host/pdf/object_store.h"
#include "host/pdf/streams.h"

namespace host {
namespace {

/// Follows references through a list of pending objects, since a chain of them can be of any length.
class Copier {
public:
    // Between two documents the depth asked for plays no part: a number of the source would name
    // some other object in the target, so what it refers to has to come along.
    Copier(Document& source, Document& target, CopyDepth depth)
        : m_source(source), m_target(target), m_copiesIndirect(depth == CopyDepth::CopyIndirect || &source != &target)
    {
    }

    ObjPtr Run(pdf_obj* object)
    {
        // Each copy of a string takes its form.
        if (!IsReference(object))
            m_source.Objects().LearnWrittenForms(pdf_is_string(Context(), object)
                                                     ? m_source.GetHandles().HolderOf(object)
                                                     : pdf_obj_parent_num(Context(), object));
        // At this point a returned reference may still name a number that is only reserved. The
        // loop below defines it, so the copy is complete only once the queue is empty.
        ObjPtr copy = IsReference(object) ? Schedule(pdf_to_num(Context(), object)) : CopyValue(object, 0);
        while (!m_pending.empty()) {
            const int number = m_pending.back();
            m_pending.pop_back();
            CopyIndirect(number);
        }
        return copy;
    }

private:
    // Takes a number of the source and answers a reference in the target. If 5 refers to 7 and 7
    // back to 5, then 5 gets, say, 20 and 7 gets 21; the way back finds 20 in the map and queues
    // nothing, which ends the cycle.
    ObjPtr Schedule(int number)
    {
        if (!m_newNumbers.contains(number)) {
            m_newNumbers.emplace(number, m_target.Objects().ReserveNumber());
            m_pending.push_back(number);
        }
        return NewReference(m_target.Pdf(), m_newNumbers[number]);
    }

    void CopyIndirect(int number)
    {
        // Has to precede CopyValue, since CopyScalar reads the forms of the strings below.
        m_source.Objects().LearnWrittenForms(number);
        const std::optional<pdf_xref_entry> entry = m_source.Objects().Load(number);
        if (!entry)
            return;
        const ObjPtr value = CopyValue(entry->obj, 0);
        std::optional<std::string> data;
        // The data stays encoded because the dictionary is copied with its filter entries, which
        // go on describing it.
        if (IsStream(*entry))
            data = OpenOwnData(m_source, number, StreamMode::Encoded)->ReadAll();
        m_target.Objects().Define(m_newNumbers[number], value.get(), data);
    }

    ObjPtr CopyValue(pdf_obj* value, int depth)
    {
        if (IsReference(value))
            return CopyReference(value);
        if (!IsDirectContainer(value))
            return CopyScalar(value);
        // Counts direct nesting only; each indirect object starts again at 0, as it is copied from
        // the loop and not from within its parent.
        CheckNesting(depth);
        return pdf_is_dict(Context(), value) ? CopyDict(value, depth) : CopyArray(value, depth);
    }

    ObjPtr CopyReference(pdf_obj* reference)
    {
        const int number = pdf_to_num(Context(), reference);
        if (m_copiesIndirect && m_source.Objects().Load(number))
            return Schedule(number);
        // In another document a dangling reference could mean something.
        return &m_source == &m_target ? Keep(reference) : nullptr;
    }

    ObjPtr CopyScalar(pdf_obj* scalar)
    {
        CarryName(scalar);
        // Scalars never change, and are shared; but each string has a form of its own.
        const std::string_view bytes = BytesOf(scalar);
        ObjPtr copy = pdf_is_string(Context(), scalar)
                          ? Make([&](fz_context* ctx) { return pdf_new_string(ctx, bytes.data(), bytes.size()); })
                          : Keep(scalar);
        m_target.GetHandles().SetForm(copy.get(), m_source.GetHandles().FormOf(scalar));
        return copy;
    }

    ObjPtr CopyDict(pdf_obj* dict, int depth)
    {
        const int count = pdf_dict_len(Context(), dict);
        ObjPtr copy = Make([&](fz_context* ctx) { return pdf_new_dict(ctx, m_target.Pdf(), count); });
        for (int i = 0; i < count; ++i) {
            CarryName(pdf_dict_get_key(Context(), dict, i));
            const ObjPtr value = CopyValue(pdf_dict_get_val(Context(), dict, i), depth + 1);
            Call([&](fz_context* ctx) { pdf_dict_put(ctx, copy.get(), pdf_dict_get_key(ctx, dict, i), value.get()); });
        }
        return copy;
    }

    // As in CopyDict, elements are one level deeper than their container, so a direct chain of
    // arrays and dictionaries reaches the limit of CheckNesting whichever way it is mixed.
    ObjPtr CopyArray(pdf_obj* array, int depth)
    {
        ObjPtr copy =
            Make([&](fz_context* ctx) { return pdf_new_array(ctx, m_target.Pdf(), pdf_array_len(ctx, array)); });
        ForEachValue(array, [&](pdf_obj* element) {
            const ObjPtr value = CopyValue(element, depth + 1);
            Call([&](fz_context* ctx) { pdf_array_push(ctx, copy.get(), value.get()); });
        });
        return copy;
    }

    /// Another document's MuPDF holds the name as cut short as this one's does.
    void CarryName(pdf_obj* object)
    {
        if (&m_source != &m_target && MayBeCut(object))
            m_target.GetHandles().Names().Carry(m_source.GetHandles().Names(), pdf_to_name(Context(), object));
    }

    Document& m_source;
    Document& m_target;
    bool m_copiesIndirect;
    // From numbers in the source to numbers in the target. An entry also means that the object is
    // queued or done.
    std::unordered_map<int, int> m_newNumbers;
    // Numbers in the source that have a reserved counterpart but no contents yet.
    std::vector<int> m_pending;
};

} // namespace

ObjPtr CopyObject(Document& source, pdf_obj* object, Document& target, CopyDepth depth)
{
    return Copier(source, target, depth).Run(object);
}

} // namespace host
