#pragma once
// Monsters on the dungeon levels: up to five "M"s that wander while the game
// waits for the player's key.

#include <optional>

#include "game/continuation.h"
#include "game/game.h"

// Called by the wait for a key with the key the wait has polled (maybe "")
// in last_key. On depth 0 and 1 it does nothing. Deeper it places the
// monsters when monsters_placed is not 5 and lets them step, paced by
// config_delay, until a key waits; the key is then in last_key. A key
// already polled is kept: the monsters make one pass and it stays the
// command. Next::fight (with fight_monster set) when a monster met the player.
std::optional<Next> monster_phase(Game& game);

// All five slots at random floor cells of their rectangles, then drawn.
void place_monsters(Game& game);
// The active slots' cells back to floor, on the screen and in the map.
void erase_monsters(Game& game);
// The active slots' "M"s in their slot colours, into the map as well.
void draw_monsters(Game& game);
