/*
 * Tells references from direct containers, edits dictionaries without upsetting the order of their
 * entries, and stores sets of object numbers as bits. The dictionary functions share one
 * threshold: up to it a dictionary is searched in sequence and stays as written, above it the
 * entries are sorted and searched by halves.
 */
#include "host/pdf/objects.h"

#include <cstring>

namespace host {
namespace {

// MuPDF sorts a larger dictionary whenever it adds to it, and then searches it by halves.
constexpr int kLargestUnsortedDict = 100;

bool IsLarge(pdf_obj* dict)
{
    return pdf_dict_len(Context(), dict) > kLargestUnsortedDict;
}

} // namespace

void CheckNesting(int depth)
{
    if (depth > kMaxNesting)
        throw Error(ErrorCode::TooLarge, "Arrays and dictionaries are nested too deeply.");
}

bool IsReference(pdf_obj* object)
{
    return pdf_is_indirect(Context(), object) != 0;
}

bool IsDirectContainer(pdf_obj* object)
{
    return !IsReference(object) && (pdf_is_dict(Context(), object) || pdf_is_array(Context(), object));
}

ObjPtr NewReference(pdf_document* pdf, int number, int generation)
{
    return Make([&](fz_context* ctx) { return pdf_new_indirect(ctx, pdf, number, generation); });
}

ObjPtr ShallowCopy(pdf_obj* dict)
{
    return Make([&](fz_context* ctx) { return pdf_copy_dict(ctx, dict); });
}

void PutInOrder(pdf_obj* dict)
{
    if (IsLarge(dict))
        pdf_sort_dict(Context(), dict);
}

std::optional<int> IndexOfKey(pdf_obj* dict, const char* key)
{
    fz_context* ctx = Context();
    const auto compare = [&](int i) { return std::strcmp(pdf_to_name(ctx, pdf_dict_get_key(ctx, dict, i)), key); };
    const auto indexes = std::views::iota(0, pdf_dict_len(ctx, dict));

    // Sorting moves entries, so an index found earlier may no longer hold after this.
    PutInOrder(dict);
    const auto found =
        IsLarge(dict) ? std::ranges::lower_bound(indexes, 0, {}, compare) : std::ranges::find(indexes, 0, compare);
    // The search by halves stops at the first key that is not smaller, which may be a different
    // one.
    if (found == indexes.end() || compare(*found) != 0)
        return std::nullopt;
    return *found;
}

void RemoveKey(pdf_obj* dict, const char* key)
{
    // MuPDF fills the hole with the last entry, so those behind it are taken out first and put back after.
    std::vector<std::pair<ObjPtr, ObjPtr>> behind;
    if (const std::optional<int> index = IsLarge(dict) ? std::nullopt : IndexOfKey(dict, key)) {
        for (int i = *index + 1; i < pdf_dict_len(Context(), dict); ++i)
            behind.emplace_back(Keep(pdf_dict_get_key(Context(), dict, i)), Keep(pdf_dict_get_val(Context(), dict, i)));
    }
    Call([&](fz_context* ctx) {
        // To take B out of A B C D, C and D go first, then B, and C and D are put back: A C D.
        // Deleting B alone would leave A D C.
        for (const auto& entry : behind)
            pdf_dict_del(ctx, dict, entry.first.get());
        pdf_dict_dels(ctx, dict, key);
        for (const auto& entry : behind)
            pdf_dict_put(ctx, dict, entry.first.get(), entry.second.get());
    });
}

// The number is an index into the bits and must not be negative. The vector grows to the largest
// number inserted.
bool NumberSet::Insert(int number)
{
    if (Contains(number))
        return false;
    if (std::cmp_greater_equal(number, m_bits.size()))
        m_bits.resize(number + 1);
    m_bits[number] = true;
    return true;
}

void NumberSet::Erase(int number)
{
    // The test also keeps a number beyond the end from being written.
    if (Contains(number))
        m_bits[number] = false;
}

std::vector<int> NumberSet::Members() const
{
    std::vector<int> members;
    for (int number = 0; std::cmp_less(number, m_bits.size()); ++number) {
        if (m_bits[number])
            members.push_back(number);
    }
    return members;
}

} // namespace host
