/*
 * Steps a 24-bit state into fractions below 1; because seeding keeps the low byte, equal clock
 * readings can still start different sequences.
 */
#include "players/random_generator.h"

#include <bit>

namespace players {

float RandomGenerator::unit() {
    x_ = (x_ * 214013u + 2531011u) & 0xFFFFFFu;
    return static_cast<float>(x_) / 16777216.0f;
}

void RandomGenerator::seed_from_clock(float clock_seconds) {
    auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(clock_seconds));
    auto word = static_cast<std::uint32_t>((bits >> 48) ^ (bits >> 32)) & 0xFFFFu;
    x_ = (x_ & 0xFFu) | word << 8;
}

}  // namespace players
