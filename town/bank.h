#pragma once
// The bank: gold kept apart from what the player carries, safe from death.

#include "game/continuation.h"
#include "game/game.h"

// The teller's picture and menu, the bank's theme started.
void show_bank_scene(Game& game);
// Menu passes until "q".
Next bank(Game& game);
