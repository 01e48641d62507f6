/*
 * Cuts names to the length that MuPDF holds and finds the whole spelling again from the cut one,
 * once Note has recorded it.
 */
#include "host/pdf/name_spellings.h"

#include <cstring>

namespace host {

bool MayBeCut(pdf_obj* object)
{
    return pdf_is_name(Context(), object) && std::strlen(pdf_to_name(Context(), object)) == kLongestHeldName;
}

std::string HeldName(std::string_view whole)
{
    return std::string(whole.substr(0, kLongestHeldName));
}

std::string NameSpellings::Note(std::string_view whole)
{
    std::string held = HeldName(whole);
    if (whole.size() > kLongestHeldName)
        m_whole.try_emplace(held, whole);
    return held;
}

std::string_view NameSpellings::Whole(std::string_view held) const
{
    // Only a name of exactly 127 bytes can have lost its end.
    if (held.size() != kLongestHeldName)
        return held;
    const auto known = m_whole.find(held);
    return known != m_whole.end() ? std::string_view(known->second) : held;
}

} // namespace host
