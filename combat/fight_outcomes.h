#pragma once
// What follows a fight's last blow: the victory, a new level, the beaten
// monster taken off the map.

#include "game/continuation.h"
#include "game/game.h"

// "You are victorious!", the monsters' strengths renewed, experience and
// gold; fight_won becomes 1.
void win_fight(Game& game);
// The "M" next to the player leaves the map, its slot's symbol is spent and
// the monsters are erased; nothing when no neighbour holds an "M".
void remove_beaten_monster(Game& game, int slot);
// One level up: more hit points, the next experience mark.
void gain_level(Game& game);
// Back to the map with one monster fewer, all placed anew.
Next end_won_fight(Game& game);
