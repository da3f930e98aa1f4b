#pragma once
// The checks each key meets before it is a command, and the step itself.

#include "game/continuation.h"
#include "game/game.h"

// Fights, locked doors, the city view, map edges and the gates; the rest
// goes on to the command dispatcher.
Next step_checks(Game& game);
// Moves the player one cell in step_direction for an arrow key; after a
// redraw (no arrow key) it moves nobody.
Next take_step(Game& game);

inline constexpr std::string_view world1_map = "world1.map";
inline constexpr std::string_view world2_map = "world2.map";
inline constexpr std::string_view world3_map = "world3.map";
