/*
 * Carries out quaffing, eating, using, opening doors and saying Zen. Each command checks the pack
 * or the cells around the player, changes state, counters, hits or one map cell, and returns the
 * step that follows. use_item handles the candle and the medi-pack itself and sends the rest to
 * use_symbol, which the list in use_list reaches as well. Pretzels and the medi-pack may lift hits
 * above max_hits; the turn loop cuts them back at the next wait.
 */
#include "items/use_items.h"

#include <array>
#include <string>

#include "game/rounding.h"
#include "game/status_lines.h"
#include "items/inventory.h"
#include "items/item_messages.h"
#include "world/map_grid.h"

namespace {

constexpr float pretzel_heals = 10;
constexpr float medi_pack_heals = 25;
constexpr char trap = 'x';
constexpr char staff_answers = 'Y';

// Candles and pretzels are in hand only while units are left.
bool in_hand(const GameState& g, char c) {
    if (!is_carried(g, c)) {
        return false;
    }
    if (c == candle) {
        return g.candles > 0;
    }
    if (c == pretzel) {
        return g.pretzels > 0;
    }
    // Other kinds go by their state alone, bombs included, so use_symbol tests the bomb counter
    // itself.
    return true;
}

// A place in map coordinates, not on the screen.
struct Neighbour {
    int row, column;
};

// Above, below, right, left: the order every test of the cells around the player keeps.
std::array<Neighbour, 4> neighbours(const GameState& g) {
    const int r = player_map_row(g);
    const int c = round_to_int(g.player_col);
    // From row 5, column 8 this gives (4,8), (6,8), (5,9) and (5,7).
    return {{{r - 1, c}, {r + 1, c}, {r, c + 1}, {r, c - 1}}};
}

// An empty cell matches nothing; the test also keeps front() from being called on an empty view.
bool cell_is(const GameState& g, const Neighbour& at, char ch) {
    const std::string_view here = cell(g, at.row, at.column);
    return !here.empty() && here.front() == ch;
}

// give_back returns the unit use_item took before it was known whether the item would work.
Next no_effect(Game& game, bool give_back) {
    if (give_back) {
        game.state.item_count += 1;
    }
    say_in_white(game, "No effect here.", 1);
    clear_message_line(game);
    return Next::redraw_and_continue;
}

// Steps shared by the prompt and the list: bombs, the staff and pretzels.
// give_back is whether a unit was taken from the count for the item on the way here.
Next use_symbol(Game& game, char c, bool give_back) {
    auto& g = game.state;
    if (c == bomb && g.bombs > 0) {
        // The first trap found in the fixed order becomes floor, so one bomb clears one trap even
        // when two are adjacent. With none beside the player the bomb is kept.
        for (const Neighbour& at : neighbours(g)) {
            if (cell_is(g, at, trap)) {
                set_cell(g, at.row, at.column, '.');
                take_away(g.bombs);
                say_in_white(game, "You use the bomb...the trap explodes!", 1);
                clear_message_line(game);
                return Next::redraw_and_continue;
            }
        }
    }
    // The staff needs a "Y" cell next to the player and leaves that cell as it is. Without one it
    // ends in no_effect.
    if (c == staff && is_carried(g, staff)) {
        for (const Neighbour& at : neighbours(g)) {
            if (cell_is(g, at, staff_answers)) {
                say_in_white(game, "You use the staff...", 1);
                clear_message_line(game);
                return Next::command_wait;
            }
        }
    }
    if (c == pretzel && in_hand(g, pretzel)) {
        take_away(g.pretzels);
        g.monsters_placed = 0;
        g.hits += pretzel_heals;
        say_in_white(game, "You eat a pretzel...your wounds heal by 10.", 1);
        clear_message_line(game);
        return Next::reload_map;
    }
    // Items without a use of their own end here, as do bombs and the staff with nothing to work
    // on.
    return no_effect(game, give_back);
}

Next use_list(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    for (;;) {
        con.clear_screen();
        std::string listed;
        for (int code = first_item_code; code <= last_item_code; ++code) {
            const char c = static_cast<char>(code);
            if (in_hand(g, c)) {
                con.print_text(std::string(1, c) + " => " + label_of(g, c));
                listed += c;
            }
        }
        // With nothing in hand no answer could be accepted, so the loop has to end here.
        if (listed.empty()) {
            con.print_text("");
            con.print_text("No items to use!");
            wait_for_letter(game);
            return Next::redraw_and_continue;
        }
        con.print_text_inline("Use which item? (use exact symbol):");
        const OfferedAnswers answers(con, listed);
        const std::string key = read_key(game);
        con.print_text(key);
        con.pause(1);
        // A key that is no item code becomes '\0', which is_carried rejects, so in_hand fails and
        // the list is shown again.
        const char c = key_symbol(key);
        if (in_hand(g, c)) {
            // The count was not lowered on this way, so nothing is given back.
            return use_symbol(game, c, false);
        }
        con.print_text("");
        con.print_text("You don't have that item!");
        con.pause(1);
    }
}

Next open_door_at(Game& game, int column) {
    auto& g = game.state;
    // A key is one unit in its counter and one in the pack, so both fall before the door turns to
    // floor.
    take_away(g.keys);
    take_away(g.item_count);
    say_in_white(game, "The door swings open...", 1);
    clear_message_line(game);
    set_cell(g, player_map_row(g), column, '.');
    return Next::command_wait;
}

}  // namespace

Next quaff(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    const auto answer = ask_for_item(game, "Quaff what? (* for list):");
    if (!answer) {
        return Next::command_wait;
    }
    const std::string& key = *answer;
    // The list only shows the potion; drinking it takes another quaff command.
    if (key == "*") {
        con.clear_screen();
        con.set_colour(15);
        show_status_line(game);
        if (is_carried(g, potion)) {
            con.print_text("1) Potion (red)");
            wait_for_letter(game);
            con.clear_screen();
            return Next::redraw_and_continue;
        }
        con.print_text("Alas, you don't have anything to Quaff...");
        wait_for_letter(game);
        return Next::redraw_and_continue;
    }
    // The potion answers to its letter, its number in the list and its map symbol.
    if ((key == "p" || key == "1" || key == "!") && is_carried(g, potion)) {
        state_of(g, potion) = STATE_USED;
        take_away(g.item_count);
        g.hits = g.max_hits;
        say(game, "You drink the potion and feel strong!", 1);
        clear_message_line(game);
        return Next::redraw_and_continue;
    }
    say_in_white(game, padded("Nothing to Quaff!", 21), 1);
    blank_message_line(game, 18);
    return Next::redraw_and_continue;
}

Next eat(Game& game) {
    auto& g = game.state;
    if (!in_hand(g, pretzel)) {
        say_in_white(game, "Nothing to eat!", 1);
        clear_message_line(game);
        return Next::command_wait;
    }
    // Tested before the counter falls. Marking the last pretzel used here makes mark_used_up_kinds
    // pass the kind over, so that function does not take the pack unit a second time.
    if (g.pretzels == 1) {
        state_of(g, pretzel) = STATE_USED;
        take_away(g.item_count);
    }
    take_away(g.pretzels);
    g.hits += pretzel_heals;
    say(game, "You eat the pretzel and feel better! (in a strange sorta way)", 1);
    clear_message_line(game);
    return Next::command_wait;
}

Next use_item(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.set_colour(15);
    const auto answer = ask_for_item(game, "Use what? (* for list, or exact symbol):");
    if (!answer) {
        return Next::command_wait;
    }
    const std::string& key = *answer;
    if (key == "*") {
        return use_list(game);
    }
    const char c = key_symbol(key);
    clear_message_line(game);
    const bool held = in_hand(g, c);
    // A count already at 0 loses nothing here, so "No effect here." gives nothing back.
    const bool unit_taken = held && g.item_count > 0;
    // The unit goes before the effect is known: a pack of 7 drops to 6 here, and no_effect brings
    // it back to 7.
    if (held) {
        take_away(g.item_count);
    }
    if (c == candle && held) {
        take_away(g.candles);
        // Lighting only sets the flag; turn_step counts the burning turns and puts the candle out.
        g.candle_lit = 1;
        say_in_white(game, "You use the candle...the light has returned!", 1);
        clear_message_line(game);
        return Next::redraw_and_continue;
    }
    // Everything below may rely on the item being in hand.
    if (!held) {
        say(game, "You don't have that item in hand!", 1);
        clear_message_line(game);
        return Next::command_wait;
    }
    if (c == medi_pack) {
        g.hits += medi_pack_heals;
        // The medi-pack is a single item, so one use ends it.
        state_of(g, medi_pack) = STATE_USED;
        take_away(g.item_count);
        say_in_white(game, "You use the medi-pack...your wounds heal by 25.", 2);
        clear_message_line(game);
        return Next::command_wait;
    }
    return use_symbol(game, c, unit_taken);
}

Next open_door(Game& game) {
    auto& g = game.state;
    const int row = player_map_row(g);
    const int column = round_to_int(g.player_col);
    if (g.keys > 0) {
        // Doors open sideways only, right before left. With one on each side, a key opens the
        // right one and the left stays shut.
        for (int side : {column + 1, column - 1}) {
            if (cell(g, row, side) == "9") {
                return open_door_at(game, side);
            }
        }
    }
    if (g.keys == 0) {
        // With no keys left the kind stops being carried; picking up a key sets it to carried
        // again.
        state_of(g, key_kind) = STATE_SPENT;
        say_in_white(game, "You lack the proper key!", 1);
    } else {
        say_in_white(game, "No door here!", 1);
    }
    clear_message_line(game);
    return Next::command_wait;
}

Next say_zen(Game& game) {
    auto& g = game.state;
    const int row = player_map_row(g);
    const int column = round_to_int(g.player_col);
    // The right cell is tried first and one "4" cell changes for each use. No item is needed and
    // nothing in the pack is spent.
    for (int side : {column + 1, column - 1}) {
        if (cell(g, row, side) == "4") {
            say_in_white(game, "You utter the word 'Zen'...part of the water disappears!", 1);
            clear_message_line(game);
            // The parted water is a character get_looks_at refuses, so get finds nothing there.
            set_cell(g, row, side, '"');
            return Next::command_wait;
        }
    }
    say_in_white(game, "Zen has no effect here.", 1);
    clear_message_line(game);
    return Next::command_wait;
}
