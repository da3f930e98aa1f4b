#pragma once
// The teleporter ends ">" and "<": between the meadows and the highlands, or
// from one end to the other within a map.

#include "game/continuation.h"
#include "game/game.h"

// The player stands on a ">" or a "<": asks, then carries the player.
Next teleport_trigger(Game& game);
