// The Cos table: the low-level objects of a document.
//
// A handle is checked on every use: one that has outlived its object or its document raises
// ErrorCode::StaleHandle, and an operation given the wrong type raises ErrorCode::WrongType. Handles need
// no release and stay valid across a save. Making, changing or destroying an object that the document
// does not refer to leaves the document unmodified, and such a new object is not saved.
#pragma once

#include "hostapi/acro_support.h"

enum class CosDoc : std::uint32_t { None = 0 };

/// All zero, as constructed, it is the null object. Compare objects with Cos::Equal.
struct CosObj {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

enum class CosType : std::int32_t { Null, Integer, Fixed, Boolean, Name, String, Dict, Array, Stream };

enum class Placement : bool { Direct, Indirect };

enum class CopyDepth : bool {
    ShareIndirect, ///< The copy refers to the same indirect objects, at every depth.
    CopyIndirect, ///< Those are copied too, once each, cycles included.
};

enum class StreamMode : std::int32_t {
    Stored, ///< As in the file: filtered and encrypted.
    Encoded, ///< Decrypted, still filtered.
    Decoded,
};

enum class SourceData : bool {
    Encoded, ///< Stored as it is, under any filter.
    Decoded, ///< To be encoded with the filters of the attributes.
};

/// Gets key and value of a dictionary's entry, or an array's element and the null object.
/// Answers false to stop.
using CosEnumProc = bool (*)(CosObj first, CosObj second, void* clientData);

namespace Cos {

/// Indirect objects are equal by document and number, direct containers by identity, direct scalars by
/// type and value.
inline constexpr Operation<bool(CosObj, CosObj)> Equal{Table::Cos, 1};
/// A reference to an object that does not exist is an indirect Null, and can be stored again as it is.
inline constexpr Operation<CosType(CosObj)> TypeOf{Table::Cos, 2};
inline constexpr Operation<bool(CosObj)> IsIndirect{Table::Cos, 3};
/// Walks a dictionary or an array; true when it ran to the end. The procedure may change the container.
inline constexpr Operation<bool(CosObj, CosEnumProc, void* clientData)> Enumerate{Table::Cos, 4};
/// None for the direct null object, which belongs to no document.
inline constexpr Operation<CosDoc(CosObj)> DocOf{Table::Cos, 5};

inline constexpr Operation<CosObj()> NewNull{Table::Cos, 6};
inline constexpr Operation<CosObj(CosDoc, Placement, std::int32_t)> NewInteger{Table::Cos, 7};
/// Written as the shortest decimal that reads back the same.
inline constexpr Operation<CosObj(CosDoc, Placement, Fixed)> NewFixed{Table::Cos, 8};
inline constexpr Operation<CosObj(CosDoc, Placement, bool)> NewBoolean{Table::Cos, 9};
inline constexpr Operation<CosObj(CosDoc, Placement, Atom)> NewName{Table::Cos, 10};
inline constexpr Operation<CosObj(CosDoc, Placement, std::string_view bytes)> NewString{Table::Cos, 11};
inline constexpr Operation<CosObj(CosDoc, Placement, std::int32_t sizeHint)> NewArray{Table::Cos, 12};
inline constexpr Operation<CosObj(CosDoc, Placement, std::int32_t sizeHint)> NewDict{Table::Cos, 13};
/// A new indirect stream with all of the source (null: no data) and the entries of the attributes (a
/// dictionary, or the null object); the host sets /Length. The encode parameters are the null object, a
/// dictionary, or an array parallel to /Filter. ErrorCode::CannotEncode names what cannot be encoded.
inline constexpr Operation<CosObj(CosDoc, StreamRef source, SourceData, CosObj attributes, CosObj encodeParams)>
    NewStream{Table::Cos, 14};
/// Takes an indirect object out of its document. Destroying a direct object harms no other handle.
inline constexpr Operation<void(CosObj)> Destroy{Table::Cos, 15};

/// Both read either kind of number, and saturate beyond their range.
inline constexpr Operation<std::int32_t(CosObj)> IntegerValue{Table::Cos, 16};
inline constexpr Operation<Fixed(CosObj)> FixedValue{Table::Cos, 17};
/// Of an integer beyond 32 bits, or a real beyond the range of Fixed, the number as its file spells it: a text
/// closed by a zero, which the caller frees. Null for any other number, since IntegerValue hands out such an
/// integer and FixedValue such a real as they are. An integer beyond 64 bits reads as the nearest one within, and
/// a real that the file's text does not hold as the shortest decimal that reads back the same, as it is saved.
inline constexpr Operation<char*(CosObj number)> NumberSpelling{Table::Cos, 47};
inline constexpr Operation<bool(CosObj)> BooleanValue{Table::Cos, 18};
inline constexpr Operation<Atom(CosObj)> NameValue{Table::Cos, 19};
/// The decrypted bytes, valid until the document changes.
inline constexpr Operation<std::string_view(CosObj)> StringValue{Table::Cos, 20};

// Where a dictionary is asked for, a stream stands for its own.

/// The null object when the key is absent.
inline constexpr Operation<CosObj(CosObj dict, Atom key)> DictGet{Table::Cos, 21};
/// A null value is stored like any other. A direct container stays the same object. A value of another
/// document, or one that would make a direct container hold itself, raises.
inline constexpr Operation<void(CosObj dict, Atom key, CosObj value)> DictPut{Table::Cos, 22};
inline constexpr Operation<void(CosObj dict, Atom key)> DictRemove{Table::Cos, 23};
inline constexpr Operation<bool(CosObj dict, Atom key)> DictKnown{Table::Cos, 24};

/// The null object beyond the end.
inline constexpr Operation<CosObj(CosObj array, std::int32_t index)> ArrayGet{Table::Cos, 25};
/// Beyond the end, the array grows, with nulls in the gap.
inline constexpr Operation<void(CosObj array, std::int32_t index, CosObj value)> ArrayPut{Table::Cos, 26};
inline constexpr Operation<void(CosObj array, std::int32_t index, CosObj value)> ArrayInsert{Table::Cos, 27};
inline constexpr Operation<void(CosObj array, std::int32_t index)> ArrayRemove{Table::Cos, 28};
inline constexpr Operation<std::int32_t(CosObj array)> ArrayLength{Table::Cos, 29};

/// The length as stored.
inline constexpr Operation<std::int64_t(CosObj stream)> StreamLength{Table::Cos, 30};
/// A direct dictionary, the same object every time.
inline constexpr Operation<CosObj(CosObj stream)> StreamDict{Table::Cos, 31};
/// Decodes as it is read, so the reader bounds how much it takes; reading damaged data raises
/// ErrorCode::DamagedStream. A stream that names an external file has no data. The caller closes it.
inline constexpr Operation<StreamRef(CosObj stream, StreamMode)> OpenStream{Table::Cos, 32};

/// The catalog.
inline constexpr Operation<CosObj(CosDoc)> Root{Table::Cos, 34};
/// Both are 0 for a direct object.
inline constexpr Operation<std::int32_t(CosObj)> ObjectNumber{Table::Cos, 43};
inline constexpr Operation<std::int32_t(CosObj)> Generation{Table::Cos, 44};
/// The direct null object when the document has no such object.
inline constexpr Operation<CosObj(CosDoc, std::int32_t number)> ObjectByNumber{Table::Cos, 45};

/// The hexadecimal form of a string is remembered while the document is open, and modifies nothing.
inline constexpr Operation<void(CosObj string, bool)> SetHexForm{Table::Cos, 48};
inline constexpr Operation<bool(CosObj string)> HasHexForm{Table::Cos, 49};

/// A new object, direct or indirect like the original, with its numbers as stored. Into another
/// document the depth is always CopyIndirect.
inline constexpr Operation<CosObj(CosObj, CosDoc target, CopyDepth)> Copy{Table::Cos, 51};
/// As Copy with ShareIndirect into the object's own document, but placed as asked. Not for streams.
inline constexpr Operation<CosObj(CosObj, Placement)> CopyAs{Table::Cos, 52};

} // namespace Cos
