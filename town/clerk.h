#pragma once
// The clerk's shop: five goods for sale, and anything the player holds
// bought back.

#include "game/continuation.h"
#include "game/game.h"

// The clerk's picture and question, his theme started.
void show_clerk_scene(Game& game);
// Passes until "l".
Next clerk_shop(Game& game);
// After a sale of the symbol n: the rest of a stack of candles, bombs or
// keys stays in the pack.
void sell_return(GameState& g, char n);
