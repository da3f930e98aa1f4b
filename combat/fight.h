#pragma once
// A fight: one monster slot against the player on a picture screen of its own.

#include "game/continuation.h"
#include "game/game.h"

// Reached through Next::fight; the caller sets fight_monster to the slot
// first. Ends in Next::redraw_and_continue after running away or winning,
// and in Next::end_of_game after the player's death.
Next fight(Game& game);
