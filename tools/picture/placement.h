#pragma once
// Where a scene loads and draws a picture, and whether the picture fits.

#include <optional>
#include <string>

#include "tools/picture/pixel_art.h"

struct Placement {
    long buffer_pixels = 320L * 200L;  // what the scene's buffer holds
    std::optional<long> x, y;          // top-left corner on the 320x200 screen
    std::optional<long> clear_of;      // first pixel row of the scene's text
};

// Empty when the picture fits its buffer and its place; else why not.
std::string placement_fault(const PixelArt& art, const Placement& place);
