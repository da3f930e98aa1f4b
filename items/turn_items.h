#pragma once
// What the pack does once a turn: the bonus of the carried "$" kind and the
// counted kinds whose last unit is gone.

#include "game/game_state.h"

// 50 coins while the "$" kind is carried, taken back when it is not.
void settle_gold_bonus(GameState& g);
// A counted kind with no units left is no longer carried; one of bombs,
// pretzels and scrolls a turn, and the candles besides.
void mark_used_up_kinds(GameState& g);
