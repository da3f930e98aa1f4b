/*
 * Moves items between the pack and the cell under the player. get_item tries the counted kinds
 * first, then the rule for single items, then gold; drop_item asks until it has a usable answer
 * and lets put_down write the item on bare floor. A move has to change the map cell, the item's
 * state or counter, and item_count together, or the pack and the map disagree. Gold goes to the
 * purse and leaves item_count alone.
 */
#include "items/get_drop.h"

#include <optional>
#include <string>

#include "console/number_format.h"
#include "game/rounding.h"
#include "game/status_lines.h"
#include "items/inventory.h"
#include "items/item_messages.h"
#include "world/map_file.h"
#include "world/map_grid.h"

namespace {

// The row goes through player_map_row because player_row is a screen row, the one turn_step prints
// the player at. The column is the same on both.
void clear_cell_under_player(GameState& g, char ch) {
    set_cell(g, player_map_row(g), round_to_int(g.player_col), ch);
}

Next nothing_to_get(Game& game) {
    say_in_white(game, "Nothing to get!", 1);
    return Next::command_wait;
}

Next picked_up(Game& game, char symbol) {
    say(game, "You picked up " + label_of(game.state, symbol), 1);
    clear_message_line(game);
    return Next::redraw_and_continue;
}

// The coins are counted out by a freshly seeded roll.
Next pick_up_gold(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    clear_cell_under_player(g, '.');
    con.seed_from_clock();
    // The + 1 rules out an empty find: a roll of 0 gives 1 coin, and 0.999 gives 149 + 1 = 150.
    const int amount = static_cast<int>(con.random_unit() * most_gold_found) + 1;
    g.gold = purse_plus(g.gold, amount);
    say_in_white(game, "You picked up " + format_number(static_cast<std::int32_t>(amount)) + " gold coins.", 1);
    return Next::redraw_and_continue;
}

// The counted kinds; nothing when the general rule decides.
std::optional<Next> get_counted(Game& game, char on_map) {
    auto& g = game.state;
    for (const CountedKind& kind : counted_kinds) {
        if (kind.on_map != on_map) {
            continue;
        }
        float& counter = counter_of(g, kind.counter);
        const bool kind_carried = is_carried(g, kind.symbol);
        // The limit counts only while the kind is carried. With 5 pretzels carried a sixth is
        // taken, with 6 the test 6 < 6 fails. A full pack stops both cases.
        if (g.item_count < pack_limit && (!kind_carried || counter < static_cast<float>(kind.get_below))) {
            clear_cell_under_player(g, '.');
            // The state is kept under the pack symbol, so a bomb lying as "j" is recorded under
            // ",".
            state_of(g, kind.symbol) = STATE_CARRIED;
            counter += 1;
            g.item_count += 1;
            game.console.set_colour(15);
            return picked_up(game, kind.symbol);
        }
        // A carried kind is settled here, also when it was the full pack that stopped it. One not
        // carried goes on to the rules in get_item.
        if (kind_carried) {
            say(game, "You have too many already!", 1);
            clear_message_line(game);
            return Next::command_wait;
        }
    }
    return std::nullopt;
}

}  // namespace

Next get_item(Game& game) {
    auto& g = game.state;
    // At depth 1 nothing is picked up, whatever the cell holds.
    if (g.depth == 1) {
        Next next = nothing_to_get(game);
        clear_message_line(game);
        return next;
    }
    const std::string_view under = cell_under_player(g);
    const char c = under.empty() ? '\0' : under.front();
    const int code = static_cast<unsigned char>(c);
    if (!get_looks_at(code)) {
        return nothing_to_get(game);
    }
    if (const auto counted = get_counted(game, c)) {
        return *counted;
    }
    // is_held also covers wielded and worn items, so a second piece of the same symbol stays on
    // the floor.
    if (!is_held(g, c) && g.item_count < pack_limit && get_would_take(c)) {
        clear_cell_under_player(g, '.');
        state_of(g, c) = STATE_CARRIED;
        g.item_count += 1;
        return picked_up(game, c);
    }
    // Gold is in never_taken, so the rule above passes it by. It is tested without pack_limit and
    // can be taken with a full pack.
    if (c == gold_coins) {
        return pick_up_gold(game);
    }
    // Only a full pack with no bombs carried leads here, since get_counted answers the other cases
    // of this symbol.
    if (c == bomb_on_map) {
        say_in_white(game, "You already have too many Explosive Bombs!", 1);
        clear_message_line(game);
        return Next::command_wait;
    }
    say(game, "Nothing here to get!", 1);
    return Next::command_wait;
}

namespace {

// Bombs, keys, pretzels, scrolls and candles go by their counters; other
// items by their state, and only those with symbols below "@".
bool may_drop(const GameState& g, int code) {
    if (!is_item_code(code)) {
        return false;
    }
    const char c = static_cast<char>(code);
    if (const CountedKind* kind = counted_kind_of_symbol(c)) {
        return counter_of(g, kind->counter) > 0;
    }
    return code <= 63 && is_carried(g, c);
}

void print_entry(Console& con, char symbol, std::string_view arrow, const std::string& label) {
    std::string line(1, symbol);
    line.append(arrow).append(label);
    con.print_text(line);
}

// The list under the prompt; false when there is nothing to drop.
bool show_drop_list(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.clear_screen();
    con.set_colour(15);
    show_status_line(game);
    bool listed = false;
    for (int code = first_item_code; code <= last_item_code; ++code) {
        const char c = static_cast<char>(code);
        if (!is_carried(g, c)) {
            continue;
        }
        // Counted kinds are listed while units are left; the candle also keeps its line at 0 for
        // as long as its state is carried.
        const CountedKind* kind = counted_kind_of_symbol(c);
        if (kind != nullptr && counter_of(g, kind->counter) > 0) {
            print_entry(con, c, " => ", label_of(g, c));
            listed = true;
        } else if (kind == nullptr || c == candle) {
            print_entry(con, c, "=>", label_of(g, c));
            listed = true;
        }
    }
    con.print_text("");
    if (!listed) {
        con.print_text("You don't have anything to drop!");
        con.pause(1);
    }
    return listed;
}

Next put_down(Game& game, char c) {
    auto& g = game.state;
    char written = c;
    if (const CountedKind* kind = counted_kind_of_symbol(c)) {
        // Only the counter falls here. The state stays carried even at 0, and the turn loop
        // retires the kind later.
        take_away(counter_of(g, kind->counter));
        // A bomb is named "," in the pack but must lie as "j", the character get_counted looks
        // for.
        written = kind->on_map;
    } else if (g.depth == 0) {
        // The city is read again from its file whenever it is entered, so a
        // single item left there would be lost for good.
        say(game, "You cannot drop that in the city!", 1);
        clear_message_line(game);
        return Next::redraw_and_continue;
    } else {
        // An item dropped at depth 2 gets state 2, which is not a held state. Depth 0 would give
        // STATE_CARRIED, so the city test has to come first.
        state_of(g, c) = state_dropped_at(g.depth);
    }
    clear_cell_under_player(g, written);
    take_away(g.item_count);
    say(game, padded("You dropped " + label_of(g, c), 15), 1);
    return Next::redraw_and_continue;
}

}  // namespace

Next drop_item(Game& game) {
    auto& g = game.state;
    // Only the list and the key "k" ask again; other answers leave the loop.
    for (;;) {
        const auto answer = ask_for_item(game, "Drop which item? (* for list):");
        if (!answer) {
            return Next::command_wait;
        }
        const std::string& key = *answer;
        if (key == "*") {
            // The list has cleared the screen, so the map has to be brought back even though
            // nothing was dropped.
            if (!show_drop_list(game)) {
                return Next::reload_map;
            }
            continue;
        }
        const int code = key_code(key);
        if (code == 'k') {
            clear_message_line(game);
            continue;
        }
        if (!may_drop(g, code)) {
            say(game, padded("You don't have that item!", 16), 1);
            clear_message_line(game);
            return Next::redraw_and_continue;
        }
        // put_down overwrites the cell, so anything but plain floor is refused; otherwise stairs
        // or another item would be lost.
        if (cell_under_player(g) != ".") {
            say(game, "You are already standing on something! Drop elsewhere...", 2);
            return Next::redraw_and_continue;
        }
        return put_down(game, static_cast<char>(code));
    }
}
