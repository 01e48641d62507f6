/*
 * Runs stream data backwards through the filters that its dictionary names, so that a reader
 * applying them forwards gets the data back. EncodeStreamData looks each filter up in one table by
 * full or abbreviated name and passes the output of one encoder to the next. Encoders share a
 * signature and get their settings through FilterParameters, whose errors carry the filter's name.
 * A filter without a table entry stops the whole encoding.
 */
#include "host/pdf/filters/filter_chain.h"

#include "host/pdf/filters/encoders.h"
#include "host/pdf/streams.h"

#include <QtEndian>

#include <zlib.h>

namespace host {
namespace {

using OutputPtr = Owned<fz_output, fz_drop_output>;

template <fz_output* (*NewFilter)(fz_context*, fz_output*)>
std::string EncodeWithMuPdf(std::string_view data, const FilterParameters&)
{
    const BufferPtr buffer = NewBuffer({});
    const OutputPtr sink(Call([&](fz_context* ctx) { return fz_new_output_with_buffer(ctx, buffer.get()); }));
    // Declared after the sink it writes into, and so dropped before it.
    const OutputPtr filter(Call([&](fz_context* ctx) { return NewFilter(ctx, sink.get()); }));
    Call([&](fz_context* ctx) {
        fz_write_data(ctx, filter.get(), data.data(), data.size());
        // Closing the filter writes out what it still holds and its end marker, so the sink has to
        // be open until then.
        fz_close_output(ctx, filter.get());
        fz_close_output(ctx, sink.get());
    });
    return std::string(BytesOf(buffer.get()));
}

/// MuPDF's own encoder garbles a last group of one byte.
std::string EncodeAscii85(std::string_view data, const FilterParameters&)
{
    // A multiple of 4, or the line break test, which sees only group starts, would miss lines. 60
    // bytes make 75 characters.
    constexpr std::size_t kBytesPerLine = 60;
    std::string coded;
    for (std::size_t start = 0; start < data.size(); start += 4) {
        std::array<char, 4> group{};
        const std::size_t count = data.copy(group.data(), group.size(), start);
        auto value = qFromBigEndian<std::uint32_t>(group.data());
        std::array<char, 5> digits{};
        // The least significant digit comes out first, so the group is filled from its end.
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, value /= 85)
            *digit = static_cast<char>('!' + value % 85);

        if (start > 0 && start % kBytesPerLine == 0)
            coded += '\n';
        // A short last group is padded with zeros and cut to one digit more than its bytes: the
        // single byte 0x41 gives the digits 20 and 75, written as "5l".
        coded.append(digits.data(), count + 1);
    }
    return coded + "~>";
}

std::string EncodeFlate(std::string_view data, const FilterParameters& params)
{
    const std::string source = ApplyPredictor(data, params);
    // This is the most that compress can need, so the buffer cannot turn out too small and a
    // failure means that memory ran out. The call then sets size to the length really used.
    uLongf size = compressBound(source.size());
    std::string coded(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(coded.data()), &size, reinterpret_cast<const Bytef*>(source.data()),
                 source.size())
        != Z_OK)
        throw std::bad_alloc();
    coded.resize(size);
    return coded;
}

/// Encrypting is part of saving.
std::string EncodeCrypt(std::string_view data, const FilterParameters&)
{
    return std::string(data);
}

struct Encoder {
    std::string_view name;
    std::string_view abbreviation;
    std::string (*encode)(std::string_view, const FilterParameters&);
};

constexpr Encoder kEncoders[] = {
    {"ASCIIHexDecode", "AHx", &EncodeWithMuPdf<fz_new_asciihex_output>},
    {"ASCII85Decode", "A85", &EncodeAscii85},
    {"LZWDecode", "LZW", &EncodeLzw},
    {"FlateDecode", "Fl", &EncodeFlate},
    {"RunLengthDecode", "RL", &EncodeWithMuPdf<fz_new_rle_output>},
    {"CCITTFaxDecode", "CCF", &EncodeCcitt},
    {"DCTDecode", "DCT", &EncodeJpeg},
    {"Crypt", "Crypt", &EncodeCrypt},
};

} // namespace

std::string EncodeStreamData(std::string data, pdf_obj* streamDict, pdf_obj* encodeParams)
{
    fz_context* const ctx = Context();
    const std::vector<StreamFilter> filters = FiltersOf(streamDict);
    // With /ASCII85Decode before /FlateDecode, Flate encodes first and ASCII85 last. The index is
    // signed so that the loop can end below 0.
    for (auto index = static_cast<int>(filters.size()) - 1; index >= 0; --index) {
        const std::string_view name = pdf_to_name(ctx, filters[index].name);
        // An array of encode parameters is matched by position, while a single dictionary serves
        // every filter in the chain.
        const FilterParameters params(name.empty() ? "a nameless filter" : name.data(), filters[index].params,
                                      pdf_is_array(ctx, encodeParams) ? pdf_array_get(ctx, encodeParams, index)
                                                                      : encodeParams);
        const auto* const encoder = std::ranges::find_if(
            kEncoders, [&](const Encoder& each) { return each.name == name || each.abbreviation == name; });
        if (encoder == std::end(kEncoders))
            throw params.Refusal("there is no encoder for it. Supply data that is already encoded, or choose another");
        data = encoder->encode(data, params);
    }
    return data;
}

} // namespace host
