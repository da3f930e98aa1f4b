#pragma once
// What a pack read from a file may hold. A saved game or a data file that
// breaks these is refused with the message of the check.

#include "game/game_state.h"

// Every state is a whole number from -1 up to the largest depth a game
// could record, and no two codes are wielded at once.
void check_item_states(const GameState& g);
// Counters and the pack are whole numbers from 0 up.
void check_item_counts(const GameState& g);
