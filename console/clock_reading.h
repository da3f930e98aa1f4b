#pragma once
// How the clock reads: seconds since midnight to the hundredth below, as a float.

#include <cmath>

// Whole hundredths are counted from the time to the microsecond, so a time
// given as 0.29 reads 0.29 and not the hundredth below its binary product.
inline float clock_reading(double time_of_day) {
    const double microseconds = std::round(time_of_day * 1e6);
    const double hundredths = std::floor(microseconds / 1e4);
    return static_cast<float>(hundredths / 100.0);
}
