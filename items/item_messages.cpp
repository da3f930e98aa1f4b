/*
 * Writes the short texts of the item commands on the message line and asks their questions there.
 * ask_for_item joins the pieces: it prompts, waits in read_key, and echoes the answer for a
 * second.
 */
#include "items/item_messages.h"

#include <string>

#include "console/keys.h"
#include "game/status_lines.h"
#include "items/inventory.h"

void say(Game& game, std::string_view text, int seconds) {
    game.console.locate(message_row, 1);
    game.console.print_text(text);
    game.console.pause(seconds);
}

void say_in_white(Game& game, std::string_view text, int seconds) { show_message(game, text, 15, seconds); }

void prompt(Game& game, std::string_view text) {
    game.console.locate(message_row, 1);
    game.console.print_text_inline(text);
}

std::string padded(std::string_view text, int blanks) {
    return std::string(text).append(static_cast<std::size_t>(blanks), ' ');
}

void blank_message_line(Game& game, int blanks) {
    game.console.locate(message_row, 1);
    game.console.print_text(std::string(static_cast<std::size_t>(blanks), ' '));
}

std::optional<std::string> ask_for_item(Game& game, std::string_view question) {
    prompt(game, question);
    // Stays in scope while read_key waits, and goes when the function returns.
    const OfferedAnswers answers(game.console, std::string("*") + keys::escape);
    std::string key = read_key(game);
    // Tested before the echo, so Escape is not printed. The empty result lets a caller tell a
    // cancelled question from a key.
    if (key == std::string(1, keys::escape)) {
        clear_message_line(game);
        return std::nullopt;
    }
    game.console.print_text(key);
    game.console.pause(1);
    return key;
}
