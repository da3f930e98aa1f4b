#pragma once
// Keys q, e, u, o and z: the potion, pretzels, using an item, doors and the
// word that parts water.

#include "game/continuation.h"
#include "game/game.h"

Next quaff(Game& game);
Next eat(Game& game);
Next use_item(Game& game);
Next open_door(Game& game);
Next say_zen(Game& game);
