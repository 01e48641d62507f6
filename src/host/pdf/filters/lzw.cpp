#include "host/pdf/filters/bit_writer.h"
#include "host/pdf/filters/encoders.h"

#include <bit>
#include <unordered_map>

namespace host {
namespace {

constexpr unsigned kClearTable = 256;
constexpr unsigned kEndOfData = 257;
constexpr unsigned kFirstFreeCode = 258;
/// Short of the 4096 that twelve bits allow: decoders disagree about the last entries.
constexpr unsigned kTableSize = 4093;

} // namespace

std::string EncodeLzw(std::string_view data, const FilterParameters& params)
{
    const unsigned earlyChange = params.OneOf("EarlyChange", 1, {0, 1});
    const std::string source = ApplyPredictor(data, params);

    BitWriter writer;
    std::unordered_map<unsigned, unsigned> longer; // From a code and the byte after it, to the code of both.
    unsigned nextCode = kFirstFreeCode;
    // The decoder makes each entry one code later than we do, and the width follows its table.
    const auto put = [&](unsigned code) {
        writer.Put(code, static_cast<int>(std::bit_width(nextCode - 1 + earlyChange)));
    };

    put(kClearTable);
    std::optional<unsigned> code;
    for (const unsigned char byte : source) {
        if (!code) {
            code = byte;
            continue;
        }
        const auto [entry, isNew] = longer.try_emplace(*code << 8 | byte, nextCode);
        if (!isNew) {
            code = entry->second;
            continue;
        }
        put(*std::exchange(code, byte));
        if (++nextCode == kTableSize) {
            put(kClearTable);
            longer.clear();
            nextCode = kFirstFreeCode;
        }
    }
    if (code) {
        put(*code);
        ++nextCode;
    }
    put(kEndOfData);
    return writer.Finish();
}

} // namespace host
