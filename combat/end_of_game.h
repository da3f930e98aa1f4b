#pragma once
// The last screen of every game: what killed the player (or "death.exe"),
// then "Play again? (y/n):".

#include "game/continuation.h"
#include "game/game.h"

// Reached through Next::end_of_game. Shows "trap.spr" when death_cause is 1,
// else "spores.spr" when mystery_roll is 1, else runs "death.exe" (a fight
// lost, the win). Ends in Next::restart_program on "y", or with the goodbye,
// a cleared state and Next::end_program on "n".
Next end_of_game(Game& game);
