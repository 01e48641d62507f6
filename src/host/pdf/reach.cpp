/*
 * Collects what an object leads to, with a list of pending objects in place of recursion, so that
 * deep nesting cannot exhaust the call stack.
 */
#include "host/pdf/reach.h"

#include "host/pdf/object_store.h"

namespace host {

void Reach::Extend(ObjectStore& store, pdf_obj* root, const Reach* beyond)
{
    std::vector<pdf_obj*> pending{root};
    while (!pending.empty()) {
        pdf_obj* object = pending.back();
        pending.pop_back();
        if (IsReference(object)) {
            const int number = pdf_to_num(Context(), object);
            // Insert fails for a number already held, which ends cycles and keeps shared objects
            // from being followed twice.
            if (!numbers.Insert(number))
                continue;
            if (const std::optional<pdf_xref_entry> entry = store.Load(number))
                pending.push_back(entry->obj);
        } else if (IsDirectContainer(object) && !(beyond && beyond->containers.Contains(object))
                   && containers.Insert(object)) {
            ForEachValue(object, [&](pdf_obj* value) { pending.push_back(value); });
        }
    }
}

} // namespace host
