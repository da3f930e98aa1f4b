/*
 * Turns the key in last_key into the scene that comes next. dispatch_command first lets
 * refuse_step stop a step that cannot be taken, then tries the step keys, the quit question, the
 * healing earned by resting, and after those the commands of the pack and the single-key commands.
 * The first match returns, so the order of the tests decides what a key does. A key that no test
 * claims ends in illegal_command. Steps are only prepared here: the result is a Next value for the
 * scene loop, with the details left in the game state.
 */
#include "game/commands.h"

#include <optional>
#include <string>

#include "console/keys.h"
#include "game/rounding.h"
#include "game/status_lines.h"
#include "items/get_drop.h"
#include "items/spells.h"
#include "items/use_items.h"
#include "items/wield_wear.h"
#include "saves/saved_game.h"
#include "world/map_grid.h"
#include "world/steps.h"
#include "world/tile_table.h"

namespace {

// A refused step goes back to command_wait, not turn_step or take_step. The cursor is put on the
// message line first; the colour stays as it was, unlike in refuse_in_white.
Next refuse(Game& game) {
    game.console.locate(message_row, 1);
    return Next::command_wait;
}

Next refuse_in_white(Game& game) {
    game.console.locate(message_row, 1);
    game.console.set_colour(15);
    return Next::command_wait;
}

// "4", "5" and "8" stop a step whatever the player stands on.
bool stops_every_step(std::string_view ch) { return ch == "4" || ch == "5" || ch == "8"; }

// The step tests of the dispatcher; nothing when the step may go on.
std::optional<Next> refuse_step(Game& game) {
    const auto& g = game.state;
    const std::string& k = g.last_key;
    const int r = round_to_int(g.player_row);
    const int c = round_to_int(g.player_col);
    // Cells are looked up by m, the row within the map, while the edge test below uses r, which
    // comes from player_row itself. The two must not be swapped.
    const int m = player_map_row(g);
    // A cell blocks when its block_position differs from blocking_index, so equality means the way
    // is free.
    const auto blocked = [&](std::string_view target) { return block_position(target) != g.blocking_index; };

    // For up, down and right this test comes before the blocked test, so a "4", "5" or "8" is
    // refused in white even where it would also count as blocked.
    if (k == keys::up && stops_every_step(cell(g, m - 1, c))) {
        return refuse_in_white(game);
    }
    // world2_map is left out because a step up from its row 1 leads to world1_map in
    // dispatch_command.
    if (k == keys::up && blocked(cell(g, m - 1, c)) && g.map_file != world2_map) {
        return refuse(game);
    }
    if (k == keys::down && stops_every_step(cell(g, m + 1, c))) {
        return refuse_in_white(game);
    }
    // From row 20 on, a blocked cell no longer stops a step down; only "4", "5" and "8" above
    // still do.
    if (k == keys::down && blocked(cell(g, m + 1, c)) && r < 20) {
        return refuse(game);
    }
    if (k == keys::right && stops_every_step(cell(g, m, c + 1))) {
        return refuse_in_white(game);
    }
    // From column 64 a step right goes on only in city_map, and there the blocked test still
    // follows.
    if (k == keys::right && c == 64 && g.map_file != city_map) {
        return refuse(game);
    }
    if (k == keys::right && blocked(cell(g, m, c + 1))) {
        return refuse(game);
    }
    // From column 1 a step left goes on only in world3_map.
    if (k == keys::left && c == 1 && g.map_file != world3_map) {
        return refuse(game);
    }
    // The column is tested first, so that a step left from column 1 of world3_map never looks up
    // column 0. Both kinds of refusal are white here.
    if (c > 1 && k == keys::left && (stops_every_step(cell(g, m, c - 1)) || blocked(cell(g, m, c - 1)))) {
        return refuse_in_white(game);
    }
    return std::nullopt;
}

// Sets quitting once the question has been answered, by "n" as well as "y"; the caller uses the
// returned scene only then. After another key it stays as the caller set it, and the result is
// ignored.
Next quit_question(Game& game, bool& quitting) {
    Console& con = game.console;
    auto& g = game.state;
    const OfferedAnswers answers(con, "yn");
    // An empty answer means no key yet, so the prompt is printed again on every poll until one
    // comes.
    do {
        con.set_colour(15);
        con.locate(message_row, 1);
        con.print_text_inline("Are you sure? <y/n>");
        g.answer = con.poll_key();
    } while (g.answer.empty());
    con.print_text(g.answer);
    con.pause(1);
    if (g.answer == "y") {
        clear_message_line(game);
        con.locate(message_row, 1);
        con.print_text("Bye...");
        con.pause(1);
        quitting = true;
        return Next::end_program;
    }
    if (g.answer == "n") {
        clear_message_line(game);
        g.answer = "";
        quitting = true;
        return Next::command_wait;
    }
    // Any other answer falls through to the keys below, as an illegal command.
    return Next::command_wait;
}

Next help(Game& game) {
    show_message(game, "No help for mortals...read the text file.", 13, 1);
    clear_message_line(game);
    return Next::command_wait;
}

Next cheat(Game& game) {
    auto& g = game.state;
    g.candles += 5;
    g.keys += 5;
    g.bombs += 5;
    g.scrolls += 5;
    g.pretzels += 5;
    g.item_count += 26;
    for (char symbol : std::string_view("&),#;i")) {
        g.symbol_state[static_cast<unsigned char>(symbol)] = 0;
    }
    show_message(game, "I CHEAT, THEREFORE I AM!", 13, 1);
    clear_message_line(game);
    return Next::redraw_and_continue;
}

Next illegal_command(Game& game) {
    // The 45 spaces stretch the 16 characters to 61 columns and cover what an earlier message left
    // there. After the pause, 20 spaces are enough to wipe the words themselves.
    show_message(game, "Illegal command." + std::string(45, ' '), 15, 1);
    game.console.locate(message_row, 1);
    game.console.print_text(std::string(20, ' '));
    return Next::command_wait;
}

// The keys of the pack and the spells.
std::optional<Next> dispatch_item_command(Game& game) {
    // Letters are told apart by case: "w" wields and "W" wears. An empty result means the key is
    // not one of these, and the caller goes on with its own tests.
    const std::string& k = game.state.last_key;
    if (k == "i") {
        game.console.clear_screen();
        return inventory_list(game);
    }
    if (k == "w") {
        return wield_or_unwield(game);
    }
    if (k == "W") {
        return wear_or_remove(game);
    }
    if (k == "g") {
        return get_item(game);
    }
    if (k == "d") {
        return drop_item(game);
    }
    if (k == "q") {
        return quaff(game);
    }
    if (k == "e") {
        return eat(game);
    }
    if (k == "u") {
        return use_item(game);
    }
    if (k == "o") {
        return open_door(game);
    }
    if (k == "z") {
        return say_zen(game);
    }
    if (k == "c") {
        return cast_spell(game);
    }
    if (k == "1" || k == "2") {
        return cast_direct(game);
    }
    return std::nullopt;
}

}  // namespace

Next dispatch_command(Game& game) {
    auto& g = game.state;
    if (const auto refused = refuse_step(game)) {
        return *refused;
    }
    const std::string& k = g.last_key;
    const int r = round_to_int(g.player_row);
    // The player is not moved here: take_step gets the direction through step_direction, numbered
    // as on a numeric keypad (8 up, 2 down, 6 right, 4 left). Only up and down also set
    // stairs_prompt_off.
    if (k == keys::up && r != 1) {
        g.step_direction = 8;
        g.stairs_prompt_off = 1;
        return Next::take_step;
    }
    // Leaving world2_map at the top enters world1_map at row 20, with the column unchanged. The
    // map has to be read again, so this is no ordinary step.
    if (k == keys::up && r == 1 && g.map_file == world2_map) {
        g.player_row = 20;
        g.map_file = world1_map;
        return Next::reload_map;
    }
    if (k == keys::down) {
        g.step_direction = 2;
        g.stairs_prompt_off = 1;
        return Next::take_step;
    }
    if (k == keys::right) {
        g.step_direction = 6;
        return Next::take_step;
    }
    if (k == keys::left) {
        g.step_direction = 4;
        return Next::take_step;
    }
    if (k == "x" || k == "Q") {
        // Without an answer of "y" or "n", last_key still holds "x" or "Q", which matches nothing
        // below and is reported as illegal.
        bool answered = false;
        const Next after = quit_question(game, answered);
        if (answered) {
            return after;
        }
    }
    // Each "." adds 1 to rest_count, so after six of them the next key that gets this far finds 6,
    // gives one hit and starts again from 0. With 55 of 55 hits, 56 is cut back to 55. Step keys
    // that were refused or taken have returned before this.
    if (g.rest_count > 5) {
        g.rest_count = 0;
        g.hits += 1;
        if (g.hits > g.max_hits) {
            g.hits = g.max_hits;
        }
    }
    // No key, a space and Enter are quietly ignored instead of being called illegal. The test
    // comes after the healing, so these too can collect the hit.
    if (k.empty() || k == " " || k == std::string(1, keys::enter)) {
        return Next::command_wait;
    }
    if (k == ".") {
        g.rest_count += 1;
        return Next::turn_step;
    }
    if (const auto item_command = dispatch_item_command(game)) {
        return *item_command;
    }
    if (k == "?" || k == "h") {
        return help(game);
    }
    if (k == "!") {
        return cheat(game);
    }
    if (k == "S") {
        return save_game(game);
    }
    return illegal_command(game);
}
