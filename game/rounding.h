#pragma once
// The game keeps whole numbers in floats; this is how one becomes an integer.

#include <cmath>

#include "console/fatal_error.h"

// Nearest integer, ties to even; a value no integer can hold is an overflow.
inline int round_to_int(float value) {
    if (!(std::fabs(value) <= 2147483520.0f)) {
        raise_fatal(fatal::overflow);
    }
    return static_cast<int>(std::nearbyint(value));
}
