#pragma once
// What every shop of the city shares: its picture on a cleared picture
// screen, the shopkeeper's words, waiting for a key, and the way back out
// to the city map.

#include <string>
#include <string_view>

#include "game/continuation.h"
#include "game/game.h"

struct ShopPicture {
    std::string_view file;
    int x, y;  // top-left pixel
};

inline constexpr int city_theme = 4;

// A cleared screen in the picture mode with the shop's picture on it.
void open_shop_scene(Game& game, const ShopPicture& picture);
// An empty line, the words in the colour in effect, then a pause.
void shop_says(Game& game, std::string_view words, int seconds);
// Polls until a key comes.
std::string next_key(Game& game);
// The step off the door (town/shop_doors.h), the map mode again, the city's
// theme when asked for, and the map redrawn.
Next leave_shop(Game& game, int column_step, bool city_theme_again);
