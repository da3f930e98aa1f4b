#pragma once
// How the clock reads: seconds since midnight to the hundredth below, as a float.

#include <cmath>

inline float clock_reading(double time_of_day) {
    return static_cast<float>(std::floor(time_of_day * 100.0) / 100.0);
}
