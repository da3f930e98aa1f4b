#pragma once
// A saved game that reads cleanly can still hold a state no game reaches;
// such a file is refused like a broken one, before anything of it is taken.
// Each check is one function that raises the console's message for what it
// refuses; check_loaded_game runs them all.

#include "game/game_state.h"

// The player stands on a screen row of the map and a column the map lets a
// player reach ("Illegal function call").
void check_position(const GameState& loaded);
// The view shows twenty rows of the grid that a map can fill ("Subscript out
// of range").
void check_view(const GameState& loaded);

// The map is one a way of the game leads to, at the depth it lies at
// ("No way leads to the saved map at that depth").
void check_map_and_depth(const GameState& loaded);

void check_loaded_game(const GameState& loaded);
