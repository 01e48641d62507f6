// The ASExtra table: text objects, which convert between wide text, the host's encoding and PDF text strings.
//
// The caller destroys every text object. A view that an operation returns belongs to the object and is
// valid until the next operation on it.
#pragma once

#include "hostapi/operation.h"

using TextRef = Opaque<struct TextTag>*;

/// Two letters, the first in the upper byte; 0 for none.
using CountryCode = std::uint16_t;
using LanguageCode = std::uint16_t;

enum class Script : std::int32_t {
    DontKnow = -1,
    Roman = 0,
    Japanese = 1,
    TraditionalChinese = 2,
    Korean = 3,
    Arabic = 4,
    Hebrew = 5,
    Greek = 6,
    Cyrillic = 7,
    Devanagari = 9,
    Gurmukhi = 10,
    Gujarati = 11,
    Bengali = 13,
    Tamil = 14,
    Telugu = 15,
    Malayalam = 17,
    Sinhalese = 18,
    Khmer = 20,
    Thai = 21,
    Laotian = 22,
    Georgian = 23,
    Armenian = 24,
    SimplifiedChinese = 25,
    Tibetan = 26,
    Mongolian = 27,
    Geez = 28,
    EastEuropeanRoman = 29,
    Vietnamese = 30,
    ExtendedArabic = 31,
    Unicode = 32,
};

namespace ASExtra {

inline constexpr Operation<TextRef(std::u16string_view)> TextFromWide{Table::ASExtra, 4};
/// From UTF-16BE without a byte-order mark. Every unit is kept as it is; an odd last byte is dropped.
inline constexpr Operation<TextRef(std::string_view bytes)> TextFromBigEndian{Table::ASExtra, 5};
/// From PDFDocEncoding, or from UTF-16BE after its mark, where an escape names language and country.
inline constexpr Operation<TextRef(std::string_view bytes)> TextFromPdfText{Table::ASExtra, 11};
/// Never raises.
inline constexpr Operation<void(TextRef)> DestroyText{Table::ASExtra, 12};

inline constexpr Operation<std::u16string_view(TextRef)> WideText{Table::ASExtra, 21};
/// UTF-16BE without a byte-order mark.
inline constexpr Operation<std::string_view(TextRef)> BigEndianText{Table::ASExtra, 22};
/// PDFDocEncoding; a character that it lacks becomes '?'.
inline constexpr Operation<std::string_view(TextRef)> PdfDocText{Table::ASExtra, 24};
/// The host's encoding; a character that it lacks becomes '?'.
inline constexpr Operation<std::string_view(TextRef)> HostText{Table::ASExtra, 25};
/// A PDF text string that loses nothing: PDFDocEncoding where that serves, else UTF-16BE with its mark,
/// and with the escape when a language is set.
inline constexpr Operation<std::string_view(TextRef)> PdfText{Table::ASExtra, 27};

/// Roman when the host's encoding holds the whole text, else the script of the first character that
/// it lacks.
inline constexpr Operation<Script(TextRef)> BestScript{Table::ASExtra, 29};

inline constexpr Operation<CountryCode(TextRef)> Country{Table::ASExtra, 30};
inline constexpr Operation<void(TextRef, CountryCode)> SetCountry{Table::ASExtra, 31};
inline constexpr Operation<LanguageCode(TextRef)> Language{Table::ASExtra, 32};
inline constexpr Operation<void(TextRef, LanguageCode)> SetLanguage{Table::ASExtra, 33};

} // namespace ASExtra
