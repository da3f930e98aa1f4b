#pragma once
// A palette picture as a PNG file: 8-bit indexed colour, one palette index
// that may be see-through, the image data stored without compression (an
// icon is small, and no library is needed to write it).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rgb8 {
    std::uint8_t red, green, blue;
};

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, palette indices
    std::array<Rgb8, 256> palette{};
    std::optional<std::uint8_t> transparent;
};

std::string png_bytes(const IndexedImage& image);
