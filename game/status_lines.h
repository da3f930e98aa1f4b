#pragma once
// The message line (row 21) and the two status lines (rows 22 and 23).

#include <string_view>

#include "game/game.h"

// Waits the pacing count, then blanks the first 73 columns of row 21.
void clear_message_line(Game& game);
// Status line 1 for the full-screen lists, then white at row 1.
void show_status_line(Game& game);
// Level, hits, gold, armour, experience; ends with a new line.
void print_status_line_1(Game& game);
// Item counters and damage, after "? for help " in the colour in effect.
void print_status_line_2(Game& game);
// A message on the message line in a colour, then a pause of whole seconds.
void show_message(Game& game, std::string_view text, int colour, int seconds);
// "-Press a letter to continue-" and any key, left in last_key.
void wait_for_letter(Game& game);

inline constexpr int message_row = 21;
