#pragma once
// The game's random numbers: a 24-bit linear congruential generator.

#include <cstdint>

class RandomNumbers {
public:
    static constexpr std::uint32_t start_state = 327680;

    // A float in [0, 1).
    float next_unit();
    // Mixes a clock reading into bits 8-23 of the state; bits 0-7 stay.
    void seed(double clock_reading);
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = start_state;
};
