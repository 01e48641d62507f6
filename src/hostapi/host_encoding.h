// The 8-bit encoding of the interface: Windows-1252 with its five gaps mapped to themselves, so that
// every byte survives a round trip. File paths do not use it; see acro_support.h.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

namespace HostEncoding {

inline constexpr unsigned char kFirstSpecial = 0x80;

/// The only bytes that differ from Latin-1, from kFirstSpecial on.
inline constexpr std::array<char16_t, 32> kSpecials{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr bool IsSpecial(unsigned code)
{
    return code >= kFirstSpecial && code < kFirstSpecial + kSpecials.size();
}

constexpr char16_t Widen(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return IsSpecial(code) ? kSpecials[code - kFirstSpecial] : code;
}

/// None for a character that the encoding lacks.
constexpr std::optional<char> Narrow(char16_t unit)
{
    if (unit <= 0xFF && !IsSpecial(unit))
        return static_cast<char>(unit);
    const auto* const found = std::find(kSpecials.begin(), kSpecials.end(), unit);
    if (found == kSpecials.end())
        return std::nullopt;
    return static_cast<char>(kFirstSpecial + (found - kSpecials.begin()));
}

} // namespace HostEncoding
