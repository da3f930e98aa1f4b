#pragma once
// The doctor: full healing for a fixed price.

#include "game/continuation.h"
#include "game/game.h"

inline constexpr int healing_price = 500;

// The doctor's picture and offer, his theme started.
void show_doctor_scene(Game& game);
// Until the player accepts or rejects; the scene starts again after a
// refusal for want of gold.
Next doctor(Game& game);
