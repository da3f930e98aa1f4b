#pragma once
// Picture scenes: a picture file read into one of the two buffers of the
// state and drawn at the scene's place.

#include <cstdint>
#include <span>
#include <string_view>

#include "game/game.h"

// Reads the file into the buffer (picture_small, or picture_large for the
// sponsor) and keeps its last word index in picture_last_index. A missing,
// short or oversized file is a fatal error (console/picture_file.h).
void load_picture(Game& game, std::string_view file_name, std::span<std::int16_t> buffer);
// load_picture, then the picture drawn with its top-left pixel at (x, y);
// the caller has switched to PictureMode. Past the screen's edge is
// "Illegal function call".
void show_picture(Game& game, std::string_view file_name, std::span<std::int16_t> buffer, int x, int y);
