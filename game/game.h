#pragma once
// The game as every scene sees it: its one state and the console.

#include "console/console.h"
#include "game/game_state.h"

struct Game {
    Console& console;
    GameState state;
};
