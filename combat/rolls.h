#pragma once
// Every roll of the monsters and the fights: 1 to n, just after the
// generator has been seeded from the clock.

#include <cmath>

#include "console/console.h"

inline int roll_unseeded(Console& con, int n) {
    return static_cast<int>(std::floor(con.random_unit() * static_cast<float>(n))) + 1;
}

inline int roll(Console& con, int n) {
    con.seed_from_clock();
    return roll_unseeded(con, n);
}
