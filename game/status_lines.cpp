#include "game/status_lines.h"

#include <string>

#include "console/keys.h"

void clear_message_line(Game& game) {
    game.console.counted_delay(game.state.config_delay - 1000);
    game.console.locate(message_row, 1);
    game.console.print_text(std::string(73, ' '));
}

void print_status_line_1(Game& game) {
    Console& con = game.console;
    const auto& g = game.state;
    con.print_text_inline("Level:");
    con.print_number_inline(g.char_level);
    con.print_text_inline(" Hits:");
    con.print_number_inline(g.hits);
    con.print_text_inline("(");
    con.print_number_inline(g.max_hits);
    con.print_text_inline(") Gold:");
    con.print_number_inline(g.gold);
    con.print_text_inline(" Armor:");
    con.print_number_inline(g.armor);
    con.print_text_inline(" Exp:");
    con.print_number_inline(g.exp);
    con.print_text_inline("/");
    con.print_number_inline(g.exp_next);
    con.print_text(std::string(9, ' '));
}

void print_status_line_2(Game& game) {
    Console& con = game.console;
    const auto& g = game.state;
    con.print_text_inline("? for help ");
    con.set_colour(14);
    con.print_text_inline(" IC:");
    con.print_number_inline(g.item_count);
    con.print_text_inline(" Cdl:");
    con.print_number_inline(g.candles);
    con.print_text_inline(" Bmb:");
    con.print_number_inline(g.bombs);
    con.print_text_inline(" Scl:");
    con.print_number_inline(g.scrolls);
    con.print_text_inline(" Prz:");
    con.print_number_inline(g.pretzels);
    con.print_text_inline(" Kys:");
    con.print_number_inline(g.keys);
    con.print_text_inline(" Dm:");
    con.print_number(g.damage);
}

void show_status_line(Game& game) {
    game.console.locate(22, 1);
    game.console.set_colour(14);
    print_status_line_1(game);
    game.console.set_colour(15);
    game.console.locate(1, 1);
}

void show_message(Game& game, std::string_view text, int colour, int seconds) {
    game.console.locate(message_row, 1);
    game.console.set_colour(colour);
    game.console.print_text(text);
    game.console.pause(seconds);
}

void wait_for_letter(Game& game) {
    game.console.set_colour(15);
    game.console.print_text("-Press a letter to continue-");
    const OfferedAnswers answers(game.console, std::string(1, keys::enter));
    do {
        game.state.last_key = game.console.poll_key();
    } while (game.state.last_key.empty());
}
