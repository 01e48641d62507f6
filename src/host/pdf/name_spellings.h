// The whole spelling of names that MuPDF cuts short.
#pragma once

#include "host/pdf/mupdf.h"

#include <map>
#include <string>

namespace host {

/// MuPDF's lexer keeps this many bytes of a name, in objects and in content streams alike, and drops the rest. Its
/// renderer then looks resources up by the cut name, so MuPDF's objects must hold that one too.
inline constexpr std::size_t kLongestHeldName = 127;

/// Whether it is a name that MuPDF may have cut short as it read it.
bool MayBeCut(pdf_obj* object);
/// The name as MuPDF would hold it had it read it, which is what a lookup by that name must look for.
std::string HeldName(std::string_view whole);

/// A document's table from the names as MuPDF holds them to their whole spelling. Two whole names that begin with
/// the same bytes are one name to MuPDF; the spelling noted first stands for both.
class NameSpellings {
public:
    /// Notes the whole spelling of a longer name, and answers the one that MuPDF is to hold.
    std::string Note(std::string_view whole);
    /// The name itself unless it has been noted.
    std::string_view Whole(std::string_view held) const;
    /// Notes here the whole spelling that the other document's table has for `held`.
    void Carry(const NameSpellings& other, std::string_view held) { Note(other.Whole(held)); }

private:
    std::map<std::string, std::string, std::less<>> m_whole;
};

} // namespace host
