#pragma once
// Saved games: <name>.osv, one value a line.

#include "game/continuation.h"
#include "game/game.h"

// Key S: writes the game, outside the city.
Next save_game(Game& game);
// At start-up: asks for the name and plays on from its saved game.
Next load_saved_game(Game& game);
