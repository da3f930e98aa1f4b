#pragma once
// The sponsor's message, shown when the player steps on its tile.

#include "game/continuation.h"
#include "game/game.h"

// The picture "vexa.spr" and its line, a key, then the player at row 16,
// column 52 of the map read again.
Next sponsor_scene(Game& game);
