// The filters of a stream, with their parameters.
#pragma once

#include "hostapi/cos.h"

#include <QString>

#include <array>
#include <vector>

/// From None on, a place in the filter list and in the tables of defaults.
enum class Filter : int {
    Unlisted = -1,
    None,
    ASCIIHex,
    ASCII85,
    LZW,
    Flate,
    RunLength,
    CCITTFax,
    DCT,
    JBIG2,
    JPX,
    Crypt,
};

enum class ParamType : int { Integer = 1, Boolean };

struct FILTERPARAMS {
    QString m_strName;
    ParamType m_nType = ParamType::Integer;
    std::int32_t m_nValue = 0; ///< 0 or 1 for a boolean.

    bool operator==(const FILTERPARAMS&) const = default;
};

/// A parameter of a stream that is neither integer nor boolean, such as /JBIG2Globals. It cannot be edited.
struct KeptParam {
    Atom key = Atom::None;
    CosObj value;
};

struct FILTERSLOT {
    Filter m_nFilter = Filter::None;
    QString m_strFilter; ///< As it is written into /Filter.
    std::vector<FILTERPARAMS> m_params;
    /// Written only while m_strFilter is m_strParamsFilter.
    std::vector<KeptParam> m_keptParams;
    /// The filter that the parameters were read or seeded for.
    QString m_strParamsFilter;

    /// Leaves the parameters as they are.
    void SetName(const QString& name);
};

inline constexpr int kMaxFilters = 6;
using FilterSlots = std::array<FILTERSLOT, kMaxFilters>;

struct FilterDefaults {
    QString name;
    std::vector<FILTERPARAMS> params;
};

using FilterTable = std::array<FilterDefaults, static_cast<std::size_t>(Filter::Crypt) + 1>;

extern const FilterTable g_decodeParamDefaults;
extern const FilterTable g_encodeParamDefaults;

/// None for an empty name; Unlisted for any name that is not exactly a filter's, "None" included.
Filter FilterNameToIndex(const QString& name);

/// A slot with the name and the parameters of the filter's row. The filter must not be Unlisted.
FILTERSLOT SeedSlot(const FilterTable& table, Filter filter);
