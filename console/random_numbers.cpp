/*
 * Steps the 24-bit state for each number drawn and lets a clock reading replace its upper 16 bits.
 */
#include "console/random_numbers.h"

#include <cstring>

namespace {
constexpr std::uint32_t modulus = 1u << 24;
}

float RandomNumbers::next_unit() {
    state_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * 214013u + 2531011u) % modulus);
    // A float holds 24 bits exactly, so even the largest state, 16777215, divides to just under 1
    // and is not rounded up to it.
    return static_cast<float>(state_) / static_cast<float>(modulus);
}

void RandomNumbers::seed(double clock_reading) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &clock_reading, sizeof bits);
    const auto top = static_cast<std::uint32_t>((bits >> 48) & 0xFFFFu);
    const auto next = static_cast<std::uint32_t>((bits >> 32) & 0xFFFFu);
    // The kept low byte makes the new state depend on earlier draws as well as on the clock.
    state_ = ((top ^ next) << 8) | (state_ & 0xFFu);
}
