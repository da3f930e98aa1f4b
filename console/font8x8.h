#pragma once
// The screen font: 256 glyphs of 8x8 pixels in code page 437.

#include <array>
#include <cstdint>

extern const std::array<std::array<std::uint8_t, 8>, 256> font8x8;
