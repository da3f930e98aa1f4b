#pragma once
// The message-line forms the item commands share.

#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

// At the message line in the colour in effect, then a pause.
void say(Game& game, std::string_view text, int seconds);
// The same in white.
void say_in_white(Game& game, std::string_view text, int seconds);
// A prompt at the message line; the cursor stays after it.
void prompt(Game& game, std::string_view text);
// The text followed by blanks.
std::string padded(std::string_view text, int blanks);
// Blanks over the start of the message line.
void blank_message_line(Game& game, int blanks);
// Asks at the message line and reads the answer, shown after it with a
// second's pause; Escape clears the line and gives nothing.
std::optional<std::string> ask_for_item(Game& game, std::string_view question);
