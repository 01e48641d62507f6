/*
 * Compares COS objects by content and finds the key under which a dictionary holds a value.
 * Comparer::Equal handles simple values itself and hands containers to DictsEqual and ArraysEqual,
 * which call it again for their members. Direct members are compared deeply and indirect ones
 * shallowly. Depth and number of pairs are bounded, and a pair beyond either bound counts as
 * different.
 */
#include "plugin/util/cos_compare.h"

#include "plugin/util/cos_access.h"

namespace {

// Objects can refer to each other in circles, or many times over.
constexpr int kMaxDepth = 64;
// Depth alone would not do: with many references at each level, the pairs multiply long before
// level 64.
constexpr int kMaxPairs = 100'000;

Comparison ComparisonFor(CosObj value)
{
    return Cos::IsIndirect(value) ? Comparison::Shallow : Comparison::Deep;
}

class Comparer {
public:
    bool Equal(CosObj a, CosObj b, Comparison comparison, int depth = 0);

private:
    bool DictsEqual(CosObj a, CosObj b, Comparison comparison, int depth);
    bool ArraysEqual(CosObj a, CosObj b, int depth);

    // Shared by all calls on one Comparer, and not refilled between them.
    int m_pairsLeft = kMaxPairs;
};

bool Comparer::Equal(CosObj a, CosObj b, Comparison comparison, int depth)
{
    // The same object needs no descent and uses up no pair.
    if (Cos::Equal(a, b))
        return true;
    const CosType type = Cos::TypeOf(a);
    // A pair at depth 64 is still compared, one at 65 is not.
    if (type != Cos::TypeOf(b) || depth > kMaxDepth || m_pairsLeft == 0)
        return false;
    --m_pairsLeft;

    const bool shallow = comparison == Comparison::Shallow;
    switch (type) {
    case CosType::Null: break;
    case CosType::Integer: return Cos::IntegerValue(a) == Cos::IntegerValue(b);
    case CosType::Fixed: return Cos::FixedValue(a) == Cos::FixedValue(b);
    case CosType::Boolean: return Cos::BooleanValue(a) == Cos::BooleanValue(b);
    case CosType::Name: return Cos::NameValue(a) == Cos::NameValue(b);
    case CosType::String: return Cos::StringValue(a) == Cos::StringValue(b);
    case CosType::Dict: return DictsEqual(a, b, comparison, depth + 1);
    // Shallowly, [1 2] and [3 4] are equal because only the lengths count.
    case CosType::Array: return Cos::ArrayLength(a) == Cos::ArrayLength(b) && (shallow || ArraysEqual(a, b, depth + 1));
    case CosType::Stream:
        // The data itself is not read, only its length and, in a deep comparison, the dictionary.
        return Cos::StreamLength(a) == Cos::StreamLength(b)
               && (shallow || DictsEqual(Cos::StreamDict(b), Cos::StreamDict(a), comparison, depth + 1));
    }
    return true;
}

bool Comparer::DictsEqual(CosObj a, CosObj b, Comparison comparison, int depth)
{
    return ForEachEntry(a, [&](CosObj key, CosObj value) {
        const Atom name = Cos::NameValue(key);
        // In a graphics state, /op takes the value of /OP when it is absent. So << /OP true /op
        // true >> matches << /OP true >>.
        if (!Cos::DictKnown(b, name))
            return NameOf(key) == "op" && Equal(value, EntryOf(b, "OP"), Comparison::Deep, depth);
        // A shallow comparison is content that the key exists, which also ends circles such as
        // those through /Parent.
        if (comparison == Comparison::Shallow && IsA(value, CosType::Dict))
            return true;
        return Equal(Cos::DictGet(b, name), value, ComparisonFor(value), depth);
    });
}

bool Comparer::ArraysEqual(CosObj a, CosObj b, int depth)
{
    for (int i = 0, length = Cos::ArrayLength(a); i < length; ++i) {
        const CosObj element = Cos::ArrayGet(b, i);
        if (!Equal(Cos::ArrayGet(a, i), element, ComparisonFor(element), depth))
            return false;
    }
    return true;
}

FoundEntry FindEntry(CosObj dict, const std::predicate<CosObj> auto& matches)
{
    FoundEntry found;
    ForEachEntry(dict, [&](CosObj key, CosObj value) {
        if (matches(value))
            found = {Cos::NameValue(key), value};
        // False stops the enumeration, so the first match wins.
        return !found;
    });
    return found;
}

} // namespace

bool CosObjDeepEqual(CosObj a, CosObj b, Comparison comparison)
{
    return Comparer().Equal(a, b, comparison);
}

FoundEntry FindDictKeyForValue(CosObj dict, CosObj wanted, ValueMatch match)
{
    if (!IsA(dict, CosType::Dict))
        return {};
    // Identity gets a pass of its own, so that a look-alike earlier in the dictionary does not win
    // over the object itself.
    const FoundEntry same = FindEntry(dict, [&](CosObj value) { return Cos::Equal(wanted, value); });
    if (same || match == ValueMatch::Same)
        return same;
    // One comparer for all entries bounds the whole search by kMaxPairs, not each entry.
    Comparer comparer;
    return FindEntry(dict, [&](CosObj value) { return comparer.Equal(wanted, value, Comparison::Deep); });
}
