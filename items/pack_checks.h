#pragma once
// What a pack read from a file may hold. A saved game or a data file that
// breaks these is refused with the message of the check.

#include "game/game_state.h"

// Every state is a whole number from -1 up to the largest depth a game
// could record; a wielded state only on one of the weapons, never two at
// once; a worn state only on a wearable piece.
void check_item_states(const GameState& g);
// Counters and the pack are whole numbers from 0 up.
void check_item_counts(const GameState& g);
