#pragma once
// The mystery tile "?": a ten-sided die, from poisonous spores to a free level.

#include "game/continuation.h"
#include "game/game.h"

// The player stands on a "?": rolls and lets the roll happen.
Next mystery_tile(Game& game);
