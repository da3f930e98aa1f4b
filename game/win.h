#pragma once
// Finding the ZAZARAD: the congratulations, the win record <name>.WON and
// the end of the game.

#include "game/continuation.h"
#include "game/game.h"

// Whether the ZAZARAD is in the pack (wielded or worn does not count).
bool zazarad_carried(const GameState& g);
Next win(Game& game);
