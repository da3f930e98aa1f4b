#pragma once
// Keys i, w and W: the inventory list, wielding a weapon, wearing armour.

#include "game/continuation.h"
#include "game/game.h"

Next inventory_list(Game& game);
Next wield_or_unwield(Game& game);
Next wear_or_remove(Game& game);
