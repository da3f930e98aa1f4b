#pragma once
// The game's random numbers, which the title theme rolls its song with.

#include <cstdint>

namespace players {

class RandomGenerator {
public:
    // In [0, 1): the state steps as x = (x * 214013 + 2531011) mod 2^24.
    float unit();

    // The clock as a double; the XOR of its two highest 16-bit words becomes
    // bits 8-23 of the state, bits 0-7 stay.
    void seed_from_clock(float clock_seconds);

    std::uint32_t state() const { return x_; }

private:
    std::uint32_t x_ = 327680;
};

}  // namespace players
