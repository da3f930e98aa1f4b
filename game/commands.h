#pragma once
// The command of the turn's key: steps, quitting, resting, help and the rest.

#include "game/continuation.h"
#include "game/game.h"

Next dispatch_command(Game& game);
