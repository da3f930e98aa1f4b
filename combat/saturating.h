#pragma once
// The fight's sums in the integer fields stop at the ends of their ranges.

#include <cmath>
#include <cstdint>
#include <limits>

// Rounded to the nearest integer, ties to even, then held within the type.
template <typename Integer>
Integer round_into(float value) {
    constexpr auto lowest = static_cast<float>(std::numeric_limits<Integer>::min());
    // The largest float below 2^31 for 32 bits; 32767 exactly for 16 bits.
    const float highest = std::nextafter(static_cast<float>(std::numeric_limits<Integer>::max()) + 1.0f, 0.0f);
    const float rounded = std::nearbyint(value);
    if (!(rounded > lowest)) {
        return std::numeric_limits<Integer>::min();
    }
    if (!(rounded < highest)) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(rounded);
}
