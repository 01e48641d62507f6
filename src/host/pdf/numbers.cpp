/*
 * Converts reals to decimal text and back with std::to_chars and std::from_chars, which ignore the
 * locale, so the decimal mark is a point wherever the host runs.
 */
#include "host/pdf/numbers.h"

#include "host/core/fixed.h"

#include <array>
#include <charconv>
#include <cmath>

namespace host {
namespace {

constexpr float kLargestReal = std::numeric_limits<float>::max();

template <typename... Format>
std::string ToText(auto value, Format... format)
{
    std::array<char, 64> text{};
    // The array must be long enough, since only the end pointer is used: the largest float takes
    // 39 digits, the smallest positive one 47 characters.
    return {text.data(), std::to_chars(text.begin(), text.end(), value, format...).ptr};
}

std::optional<double> ParseDouble(std::string_view text, std::chars_format format)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value, format);
    if (error != std::errc() || end != text.end())
        return std::nullopt;
    return value;
}

} // namespace

std::string DecimalText(float value)
{
    // Without this, to_chars would spell a NaN or an infinity as a word.
    const float finite = std::isnan(value) ? 0 : std::clamp(value, -kLargestReal, kLargestReal);
    const std::string text = ToText(finite, std::chars_format::fixed);
    return text.find('.') == std::string::npos ? text + ".0" : text;
}

std::string DecimalText(Fixed value)
{
    // Five decimals are always enough. The comparison must not saturate, or 32768.0 would pass for the maximum.
    for (int decimals = 1;; ++decimals) {
        std::string text = ToText(FixedToFloat(value), std::chars_format::fixed, decimals);
        // The value 1, one 65536th, gives 0.0 up to 0.0000, which read back as 0; 0.00002 comes to
        // 1.31, which rounds to 1.
        if (std::llround(*ParseDouble(text, std::chars_format::fixed) * kFixedOne) == value)
            return text;
    }
}

double IntendedValue(float value)
{
    return ParseDouble(ToText(value), std::chars_format::general).value_or(value);
}

bool FitsFixed(float value)
{
    // Below the largest 16.16 number no float lies closer to it than 32767.99609375.
    constexpr float kBeyondFixed = 32768;
    // A NaN fails both comparisons and so does not fit.
    return value >= -kBeyondFixed && value < kBeyondFixed;
}

std::optional<float> ParseReal(std::string_view text)
{
    const std::optional<double> value = ParseDouble(text, std::chars_format::fixed);
    if (!value)
        return std::nullopt;
    return static_cast<float>(std::clamp<double>(*value, -kLargestReal, kLargestReal));
}

} // namespace host
