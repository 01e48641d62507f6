/*
 * Prepares data for LZW or Flate by replacing samples with their differences from neighbours.
 * ApplyPredictor cuts the data into rows and codes each with TiffRow or PngRow, which predict from
 * the original samples, since a decoder has those restored by the time it needs them. Neighbours
 * outside the picture count as 0.
 */
#include "host/pdf/filters/bit_writer.h"
#include "host/pdf/filters/encoders.h"

#include <cstdlib>

namespace host {
namespace {

constexpr int kNoPredictor = 1;
constexpr int kTiffPredictor = 2;
constexpr int kFirstPngPredictor = 10;
constexpr int kMaxColors = 32;

enum class PngFilter : char { None, Sub, Up, Average, Paeth };

struct RowLayout {
    std::size_t colors;
    int bitsPerComponent;
    std::size_t columns;

    // Rounded up, so never 0: three colours of 4 bits make 12 bits and count as 2 bytes.
    std::size_t PixelBytes() const { return (colors * bitsPerComponent + 7) / 8; }
    std::size_t RowBytes() const { return (colors * bitsPerComponent * columns + 7) / 8; }
};

// PngRow relies on the 0 past the end for the first pixel and for the row above the first, which
// is an empty view.
unsigned ByteAt(std::string_view row, std::size_t index)
{
    return index < row.size() ? static_cast<unsigned char>(row[index]) : 0;
}

unsigned ComponentAt(std::string_view row, std::size_t index, int bits)
{
    const std::size_t first = index * bits;
    // Two bytes are enough, since a component is 16 bits wide or lies within one byte. For 4 bits
    // and index 1 the shift is 8, which leaves the low half of the first byte.
    const unsigned twoBytes = ByteAt(row, first / 8) << 8 | ByteAt(row, first / 8 + 1);
    return twoBytes >> (16 - bits - first % 8) & ((1U << bits) - 1);
}

std::string TiffRow(std::string_view row, const RowLayout& layout)
{
    const int bits = layout.bitsPerComponent;
    BitWriter writer;
    for (std::size_t index = 0; index < layout.colors * layout.columns; ++index) {
        // The neighbour is the same colour one pixel back, hence the step of colors.
        const unsigned left = index < layout.colors ? 0 : ComponentAt(row, index - layout.colors, bits);
        // Differences wrap within the component's width: in 8 bits, 5 after 10 is stored as 251.
        writer.Put((ComponentAt(row, index, bits) - left) & ((1U << bits) - 1), bits);
    }
    return writer.Finish();
}

int Predict(PngFilter filter, int left, int above, int aboveLeft)
{
    switch (filter) {
    case PngFilter::None: break;
    case PngFilter::Sub: return left;
    case PngFilter::Up: return above;
    case PngFilter::Average: return (left + above) / 2;
    case PngFilter::Paeth:
        const int estimate = left + above - aboveLeft;
        // The order of the three settles ties, and decoders depend on it. Left 11, above 8 and
        // above left 10 give an estimate of 9; the last two are equally near, and 8 wins.
        return std::ranges::min({left, above, aboveLeft}, {}, [&](int near) { return std::abs(estimate - near); });
    }
    return 0;
}

std::string PngRow(std::string_view row, std::string_view above, PngFilter filter, std::size_t pixelBytes)
{
    // Each row starts with its filter's number, so it grows by one byte even with None.
    std::string coded(1, static_cast<char>(filter));
    for (std::size_t index = 0; index < row.size(); ++index) {
        const std::size_t left = index - pixelBytes; // Wraps around in the first pixel, and so reads as 0.
        const int predicted = Predict(filter, ByteAt(row, left), ByteAt(above, index), ByteAt(above, left));
        coded += static_cast<char>(ByteAt(row, index) - predicted);
    }
    return coded;
}

} // namespace

std::string ApplyPredictor(std::string_view data, const FilterParameters& params)
{
    const int predictor = params.OneOf("Predictor", kNoPredictor, {1, 2, 10, 11, 12, 13, 14, 15});
    if (predictor == kNoPredictor)
        return std::string(data);

    const RowLayout layout{static_cast<std::size_t>(params.Integer("Colors", 1, 1, kMaxColors)),
                           params.OneOf("BitsPerComponent", 8, {1, 2, 4, 8, 16}),
                           static_cast<std::size_t>(params.Integer("Columns", 1, 1, kMaxColumns))};
    // 15 leaves the choice to the encoder.
    const auto filter = std::min(static_cast<PngFilter>(predictor - kFirstPngPredictor), PngFilter::Paeth);

    std::string coded;
    std::string_view above;
    const std::size_t rowCount = params.CountRows(data, layout.RowBytes());
    for (std::size_t index = 0; index < rowCount; ++index) {
        const std::string_view row = data.substr(index * layout.RowBytes(), layout.RowBytes());
        coded += predictor == kTiffPredictor ? TiffRow(row, layout) : PngRow(row, above, filter, layout.PixelBytes());
        above = row;
    }
    return coded;
}

} // namespace host
