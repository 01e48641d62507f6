/*
 * Keeps two tables of stream filters with their default parameters, one for decoding and one for
 * encoding, and finds rows in them by name or by Filter. The value of a Filter is its row in both
 * tables, so the enum and the rows must change together. A slot is seeded by copying a row, and
 * may then be renamed without losing its parameters.
 */
#include "plugin/model/filters.h"

#include <algorithm>

namespace {

constexpr ParamType kInteger = ParamType::Integer;
constexpr ParamType kBoolean = ParamType::Boolean;

// The seeds are PDF's own defaults, so a stream made with them means the same to every reader.

const std::vector<FILTERPARAMS> kPredictorDefaults{{"Predictor", kInteger, 1},
                                                   {"Colors", kInteger, 1},
                                                   {"BitsPerComponent", kInteger, 8},
                                                   {"Columns", kInteger, 1},
                                                   {"EarlyChange", kInteger, 1}};

const std::vector<FILTERPARAMS> kFaxDefaults{{"K", kInteger, 0},
                                             {"EndOfLine", kBoolean, 0},
                                             {"EncodedByteAlign", kBoolean, 0},
                                             {"Columns", kInteger, 1728},
                                             {"Rows", kInteger, 0}};

FilterTable EncodeDefaults()
{
    // The copy brings the names along, so both tables name their rows alike; only the parameters
    // are replaced.
    FilterTable table = g_decodeParamDefaults;
    for (FilterDefaults& row : table)
        row.params.clear();
    table[static_cast<std::size_t>(Filter::DCT)].params = {
        {"Colors", kInteger, 3}, {"Rows", kInteger, 0}, {"Columns", kInteger, 0}};
    return table;
}

} // namespace

// The rows must stand in the order of Filter, since they are found by position.
const FilterTable g_decodeParamDefaults{{
    {"None"},
    {"ASCIIHexDecode"},
    {"ASCII85Decode"},
    {"LZWDecode", kPredictorDefaults},
    {"FlateDecode", kPredictorDefaults},
    {"RunLengthDecode"},
    {"CCITTFaxDecode", kFaxDefaults},
    {"DCTDecode", {{"ColorTransform", kInteger, 0}}},
    {"JBIG2Decode"},
    {"JPXDecode"},
    {"CryptDecode"},
}};

// Must stay below the decode table: constants in one source file are set up in the order of their
// definitions, and this one copies the other.
const FilterTable g_encodeParamDefaults = EncodeDefaults();

void FILTERSLOT::SetName(const QString& name)
{
    m_strFilter = name;
    // m_strParamsFilter stays too, so a name that is changed and then changed back matches the
    // kept parameters again.
    m_nFilter = FilterNameToIndex(name);
}

Filter FilterNameToIndex(const QString& name)
{
    if (name.isEmpty())
        return Filter::None;
    const FilterTable& table = g_decodeParamDefaults;
    // The search starts behind the row "None", but the place is counted from the start of the
    // table: "FlateDecode" gives 4, which is Filter::Flate.
    const auto row = std::ranges::find(table.begin() + 1, table.end(), name, &FilterDefaults::name);
    return row == table.end() ? Filter::Unlisted : static_cast<Filter>(row - table.begin());
}

FILTERSLOT SeedSlot(const FilterTable& table, Filter filter)
{
    // Unlisted is -1 and turns into a huge index, for which at() throws instead of reading outside
    // the table.
    const FilterDefaults& row = table.at(static_cast<std::size_t>(filter));
    return {.m_nFilter = filter, .m_strFilter = row.name, .m_params = row.params, .m_strParamsFilter = row.name};
}
