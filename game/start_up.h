#pragma once
// The first thing the program does, and what playing again does once more.

#include "game/continuation.h"
#include "game/game.h"

Next start_program(Game& game);
// "Are you playing a saved game <y/n>:"
Next saved_game_question(Game& game);
Next new_game(Game& game);
// Clears the whole state, then starts over.
Next restart_program(Game& game);
