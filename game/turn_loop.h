#pragma once
// The turn: waiting for a key, redrawing the map, and the work done once a
// turn after a step or a rest.

#include "game/continuation.h"
#include "game/game.h"

Next command_wait(Game& game);
Next redraw_and_continue(Game& game);
Next turn_step(Game& game);
