#pragma once
// Stairs: the question, the ways of the stairs table, and the landing on
// the numbered levels.

#include "game/continuation.h"
#include "game/game.h"

// The player stands on a "6" or a "~": asks, then takes the way that fits.
Next use_stairs(Game& game);
// After a numbered level is read: onto the stairs that lead back.
void place_on_stairs(GameState& g);
// Any other reading of a map keeps the player where it stands.
void forget_stairs_used(GameState& g);

// Levels from this depth on are numbered and found by rule.
inline constexpr float first_numbered_depth = 6;
