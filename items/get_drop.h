#pragma once
// Keys g and d: taking what lies under the player, putting an item down.

#include "game/continuation.h"
#include "game/game.h"

Next get_item(Game& game);
Next drop_item(Game& game);
