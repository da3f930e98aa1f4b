#pragma once
// Drawing the visible map, and the darkness of the deep levels.

#include "game/continuation.h"
#include "game/game.h"

// Draws map rows view_top to view_bottom on screen rows 1 to 20.
Next draw_map(Game& game);
// Deeper than 3 without a candle the cell is dark grey and blows are weak.
void apply_darkness(Game& game);
