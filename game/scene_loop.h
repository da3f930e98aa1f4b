#pragma once
// The one loop that runs the game's scenes, each returning the next.

#include "console/console.h"
#include "game/continuation.h"
#include "game/game.h"

Next run_scene(Next next, Game& game);

// Plays from start-up until the program ends; the exit status.
int play(Console& console);
