#pragma once
// The city's shop doors: the question asked on a door and the way into the
// shop behind it.

#include <string_view>

#include "game/continuation.h"
#include "game/game.h"

// The doctor "n", the bank "-", the clerk "u" and the fortune-teller "y".
bool is_shop_door(std::string_view cell);
// "Enter this shop? <y/n>:" until y or n; n ends the command on the door.
Next door_question(Game& game);
// The shop of the door under the player; the fortune-teller is never open.
Next enter_shop(Game& game);
