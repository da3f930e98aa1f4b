/*
 * Resets the game record by assigning a freshly made one.
 */
#include "game/game_state.h"

void clear_state(GameState& state) { state = GameState{}; }
