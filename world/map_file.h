#pragma once
// Reading map files into the map grid.

#include <string_view>

#include "game/continuation.h"
#include "game/game.h"

// Reads n rows of the map file into rows 1 to n; the other rows keep theirs.
void read_map_rows(Game& game, std::string_view file, int rows);
// Reads the current map again and shows it.
Next reload_map(Game& game);
