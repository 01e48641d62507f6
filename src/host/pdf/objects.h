// Small helpers for MuPDF's objects.
#pragma once

#include "host/pdf/mupdf.h"

#include <ranges>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host {

/// How deep direct containers may nest in what the host walks by recursion. MuPDF reads no deeper.
inline constexpr int kMaxNesting = 256;
void CheckNesting(int depth);

bool IsReference(pdf_obj* object);
/// False for a reference to one.
bool IsDirectContainer(pdf_obj* object);

ObjPtr NewReference(pdf_document* pdf, int number, int generation = 0);
/// A dictionary that shares its values with the original.
ObjPtr ShallowCopy(pdf_obj* dict);

/// Unlike pdf_dict_gets, this tells a null value from an absent key, and stays quick in a large dictionary.
std::optional<int> IndexOfKey(pdf_obj* dict, const char* key);
/// The order in which a dictionary lists its entries: as written when it is small, else by key.
void PutInOrder(pdf_obj* dict);
/// Unlike pdf_dict_dels, this keeps that order.
void RemoveKey(pdf_obj* dict, const char* key);

/// Visits the values of a direct dictionary or array.
template <typename Visit>
void ForEachValue(pdf_obj* container, Visit visit)
{
    fz_context* ctx = Context();
    const bool isDict = pdf_is_dict(ctx, container);
    const int count = isDict ? pdf_dict_len(ctx, container) : pdf_array_len(ctx, container);
    for (int i = 0; i < count; ++i)
        visit(isDict ? pdf_dict_get_val(ctx, container, i) : pdf_array_get(ctx, container, i));
}

/// Objects by identity. It keeps them alive, so that no address comes to stand for another.
class ObjectSet {
public:
    /// False when it was there already.
    bool Insert(pdf_obj* object) { return m_objects.try_emplace(object, Keep(object)).second; }
    bool Contains(pdf_obj* object) const { return m_objects.contains(object); }
    auto Members() const { return std::views::keys(m_objects); }

private:
    std::unordered_map<pdf_obj*, ObjPtr> m_objects;
};

/// Object numbers, one bit for each.
class NumberSet {
public:
    /// False when it was there already.
    bool Insert(int number);
    void Erase(int number);
    bool Contains(int number) const { return std::cmp_less(number, m_bits.size()) && m_bits[number]; }
    /// Ascending.
    std::vector<int> Members() const;

private:
    std::vector<bool> m_bits;
};

} // namespace host
