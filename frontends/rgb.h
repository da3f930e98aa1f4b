/*
 * Widens six-bit components to eight bits, rounded to the nearest: 0 stays 0, 32 gives 8191 / 63 =
 * 130, and 63 gives 255.
 */
#pragma once
// Palette colours as 8-bit RGB, packed 0xRRGGBB.

#include <cstdint>

#include "console/screen.h"

inline std::uint8_t component8(std::uint8_t six_bits) { return static_cast<std::uint8_t>((six_bits * 255 + 31) / 63); }

inline std::uint32_t rgb_of(Rgb6 colour) {
    return (std::uint32_t{component8(colour.red)} << 16) | (std::uint32_t{component8(colour.green)} << 8) |
           component8(colour.blue);
}
