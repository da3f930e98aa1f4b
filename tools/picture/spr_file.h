#pragma once
// The game's picture file: two unused numbers, the last word index N, then
// words 0..N: width x 8, height, and the pixels two to a word, the left pixel
// in the low byte.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/picture/pixel_art.h"

std::vector<std::int16_t> picture_words(const PixelArt& art);

// The file text, lines ended by CR LF.
std::string spr_text(const PixelArt& art);
