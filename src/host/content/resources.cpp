/*
 * Looks resources up by category and name; an entry that is missing or null gives a null pointer,
 * and a null object gives an empty handle.
 */
#include "host/content/resources.h"

#include "host/content/object_facts.h"
#include "host/pdf/handles.h"

namespace host {

pdf_obj* Resources::Find(const char* category, const std::string& name) const
{
    pdf_obj* const resource = Entry(Entry(m_dictionary, category), name.c_str());
    return pdf_is_null(Context(), resource) ? nullptr : resource;
}

CosObj Resources::HandleOf(pdf_obj* resource) const
{
    return pdf_is_null(Context(), resource) ? CosObj{} : ToHandle(m_document, resource);
}

} // namespace host
