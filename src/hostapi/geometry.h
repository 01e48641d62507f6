// Numbers, boxes and colours as they cross the interface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// A 16.16 fixed-point number. Values from a document may lie at the limits: add and subtract them
/// with FixedSum and FixedDifference.
using Fixed = std::int32_t;

inline constexpr Fixed kFixedOne = 0x10000;
inline constexpr Fixed kFixedMin = std::numeric_limits<Fixed>::min();
inline constexpr Fixed kFixedMax = std::numeric_limits<Fixed>::max();

constexpr Fixed SaturateFixed(std::int64_t raw)
{
    return static_cast<Fixed>(std::clamp<std::int64_t>(raw, kFixedMin, kFixedMax));
}

constexpr Fixed FixedFromInt(std::int32_t whole)
{
    return SaturateFixed(std::int64_t{whole} * kFixedOne);
}

constexpr Fixed FixedSum(Fixed a, Fixed b)
{
    return SaturateFixed(std::int64_t{a} + b);
}

constexpr Fixed FixedDifference(Fixed a, Fixed b)
{
    return SaturateFixed(std::int64_t{a} - b);
}

struct FixedPoint {
    Fixed x = 0;
    Fixed y = 0;

    bool operator==(const FixedPoint&) const = default;
};

/// In page space: y grows upwards, so top is the larger value.
struct FixedRect {
    Fixed left = 0;
    Fixed top = 0;
    Fixed right = 0;
    Fixed bottom = 0;

    bool operator==(const FixedRect&) const = default;
};

/// Maps (x, y) to (a x + c y + h, b x + d y + v). The identity unless told otherwise.
struct FixedMatrix {
    Fixed a = kFixedOne;
    Fixed b = 0;
    Fixed c = 0;
    Fixed d = kFixedOne;
    Fixed h = 0;
    Fixed v = 0;

    bool operator==(const FixedMatrix&) const = default;
};

/// In device space: the logical pixels of a page view's whole canvas, y growing downwards.
/// Scrolling does not change a device coordinate; zooming and resizing do.
struct DevicePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const DevicePoint&) const = default;
};

/// In device space. Right and bottom lie just outside.
struct DeviceRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const DeviceRect&) const = default;
};

/// Each component runs from 0 to kFixedOne.
struct RgbColor {
    Fixed red = 0;
    Fixed green = 0;
    Fixed blue = 0;
};
