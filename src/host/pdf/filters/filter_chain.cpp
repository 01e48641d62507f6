#include "host/pdf/filters/filter_chain.h"

#include "host/pdf/filters/encoders.h"

#include <zlib.h>

namespace host {
namespace {

using OutputPtr = Owned<fz_output, fz_drop_output>;

template <fz_output* (*NewFilter)(fz_context*, fz_output*)>
std::string EncodeWithMuPdf(std::string_view data, const FilterParameters&)
{
    const BufferPtr buffer = NewBuffer({});
    const OutputPtr sink(Call([&](fz_context* ctx) { return fz_new_output_with_buffer(ctx, buffer.get()); }));
    const OutputPtr filter(Call([&](fz_context* ctx) { return NewFilter(ctx, sink.get()); }));
    Call([&](fz_context* ctx) {
        fz_write_data(ctx, filter.get(), data.data(), data.size());
        fz_close_output(ctx, filter.get());
        fz_close_output(ctx, sink.get());
    });
    return std::string(BytesOf(buffer.get()));
}

std::string EncodeFlate(std::string_view data, const FilterParameters& params)
{
    const std::string source = ApplyPredictor(data, params);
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
    {"ASCII85Decode", "A85", &EncodeWithMuPdf<fz_new_ascii85_output>},
    {"LZWDecode", "LZW", &EncodeLzw},
    {"FlateDecode", "Fl", &EncodeFlate},
    {"RunLengthDecode", "RL", &EncodeWithMuPdf<fz_new_rle_output>},
    {"CCITTFaxDecode", "CCF", &EncodeCcitt},
    {"DCTDecode", "DCT", &EncodeJpeg},
    {"Crypt", "Crypt", &EncodeCrypt},
};

/// A lone value stands for an array of one.
pdf_obj* ItemOf(pdf_obj* valueOrArray, int index)
{
    if (pdf_is_array(Context(), valueOrArray))
        return pdf_array_get(Context(), valueOrArray, index);
    return index == 0 ? valueOrArray : nullptr;
}

int CountOf(pdf_obj* valueOrArray)
{
    if (pdf_is_array(Context(), valueOrArray))
        return pdf_array_len(Context(), valueOrArray);
    return pdf_is_null(Context(), valueOrArray) ? 0 : 1;
}

} // namespace

std::string EncodeStreamData(std::string data, pdf_obj* streamDict, pdf_obj* encodeParams)
{
    pdf_obj* const filters = pdf_dict_get(Context(), streamDict, PDF_NAME(Filter));
    pdf_obj* const decodeParams = pdf_dict_get(Context(), streamDict, PDF_NAME(DecodeParms));
    for (int index = CountOf(filters) - 1; index >= 0; --index) {
        const std::string_view name = pdf_to_name(Context(), ItemOf(filters, index));
        const FilterParameters params(name.empty() ? "a nameless filter" : name.data(), ItemOf(decodeParams, index),
                                      ItemOf(encodeParams, index));
        const auto* const encoder = std::ranges::find_if(
            kEncoders, [&](const Encoder& each) { return each.name == name || each.abbreviation == name; });
        if (encoder == std::end(kEncoders))
            throw params.Refusal("there is no encoder for it. Supply data that is already encoded, or choose another");
        data = encoder->encode(data, params);
    }
    return data;
}

} // namespace host
