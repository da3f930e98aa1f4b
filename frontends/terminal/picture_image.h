#pragma once
// The screen's picture as one image, for terminals that draw pixels: the
// screen's pixels with every cell that holds text blanked to colour 0 (the
// text is drawn as text), written as sixels or in the kitty graphics protocol.

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.h"

struct PictureImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // palette indices, row by row
    Palette palette{};
    bool operator==(const PictureImage&) const = default;
};

PictureImage picture_image(const Screen& screen);

// Where sixels put the picture: width × height pixels after a black margin
// of left and top pixels.
struct SixelArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// Sixels of the picture from the cursor, with no more colours than the
// terminal has registers.
std::string sixel_image(const PictureImage& image, const SixelArea& area, int registers);

// The image sent once at its own size and shown scaled over columns × rows
// cells from the cursor, under the text; the cursor stays.
std::string kitty_image(const PictureImage& image, int columns, int rows);
// Takes that image off the terminal.
std::string kitty_delete();
