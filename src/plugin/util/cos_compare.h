// Comparing COS objects by what they hold.
#pragma once

#include "hostapi/cos.h"

enum class Comparison : bool { Shallow, Deep };

/// Whether b is like a. Entries that only b's dictionary has are not looked at, and a missing /op takes the
/// value of /OP. A shallow comparison, which is also what indirect objects below a and b get, passes over the
/// elements of an array and the dictionaries in a dictionary. Stream data is never compared. Objects that are
/// too deep or too large to compare count as different.
bool CosObjDeepEqual(CosObj a, CosObj b, Comparison comparison = Comparison::Deep);

struct FoundEntry {
    Atom key = Atom::Invalid;
    CosObj value;

    explicit operator bool() const { return key != Atom::Invalid; }
};

enum class ValueMatch : bool { Same, SameOrEqual };

/// The entry that holds the wanted object itself, or failing that, if allowed, the first that holds its equal.
FoundEntry FindDictKeyForValue(CosObj dict, CosObj wanted, ValueMatch match);
