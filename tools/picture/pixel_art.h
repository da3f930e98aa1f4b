#pragma once
// A picture as authored: a legend of characters to palette indices and a
// grid of those characters, read from a text source.
//
//   # comment
//   size 48 40
//   legend
//   . 0      black
//   R 40     bright red
//   pixels
//   ....RR....
//
// Every grid line is exactly `width` characters; there are `height` lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PixelArt {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, palette indices
};

struct PictureError {
    int line;  // 0 when the fault is no single line's
    std::string message;
};

// Throws PictureError for anything the source gets wrong.
PixelArt parse_pixel_art(std::string_view text);
