/*
 * Casts the heal and return spells. cast_direct works from the key already in last_key and
 * cast_spell asks for one; both lead to the same two confirmations. Healing fills the hits and
 * spends a scroll, while cast_return moves the player to the first map and asks for a reload. Heal
 * scrolls have a counter beside their state, but the return spell is a single item with a state
 * alone.
 */
#include "items/spells.h"

#include <string>

#include "console/keys.h"
#include "game/status_lines.h"
#include "items/inventory.h"
#include "items/item_messages.h"

namespace {

constexpr float flash_count = 2000;
constexpr int light_green = 10;
constexpr int return_row = 11;
constexpr int return_column = 21;
constexpr std::string_view return_map = "world1.map";

// The scrolls are in hand while the kind is carried and a scroll is left.
bool scroll_in_hand(const GameState& g) { return is_carried(g, heal_scroll) && g.scrolls > 0; }

// Only the answer "n" declines, so an empty line casts the spell.
bool cast_declined(Game& game, std::string_view question) {
    game.console.locate(message_row, 1);
    return game.console.read_line(question) == "n";
}

// The blanks wipe what is left of the question, and cover then wipes the word itself. For heal, 8
// + 43 = 51 columns are written over a question of 38 and its answer.
Next aborted(Game& game, int blanks, int cover) {
    say(game, padded("Aborted.", blanks), 1);
    blank_message_line(game, cover);
    return Next::command_wait;
}

// The screen's black flashes light green for a moment.
void flash_green(Console& con) {
    // Colour 0 is shown as green until the last call sets it back; without that call the
    // background would stay green.
    con.remap_colour(0, light_green);
    con.counted_delay(flash_count);
    con.remap_colour(0, 0);
}

Next heal_confirmation(Game& game) {
    auto& g = game.state;
    if (cast_declined(game, "This is a heal spell. Cast this spell?")) {
        return aborted(game, 43, 15);
    }
    say_in_white(game, padded("You cast heal...", 24), 1);
    blank_message_line(game, 23);
    flash_green(game.console);
    say_in_white(game, "Your wounds are healed.", 1);
    clear_message_line(game);
    g.hits = g.max_hits;
    // Picking up a scroll raised both the counter and the pack count, so both fall.
    // mark_used_up_kinds changes the state once the counter is 0.
    take_away(g.scrolls);
    take_away(g.item_count);
    return Next::command_wait;
}

Next return_confirmation(Game& game) {
    if (cast_declined(game, "This is a return spell. Cast this spell?")) {
        return aborted(game, 41, 23);
    }
    return cast_return(game);
}

// Shows both spells in turn; false when either item is missing.
bool spell_list(Game& game) {
    const auto& g = game.state;
    if (!is_carried(g, return_spell) || !is_carried(g, heal_scroll)) {
        say(game, padded("No scrolls to use!", 19), 1);
        blank_message_line(game, 27);
        return false;
    }
    say(game, "1. " + label_of(g, heal_scroll), 1);
    clear_message_line(game);
    say(game, "2. " + label_of(g, return_spell), 1);
    clear_message_line(game);
    return true;
}

}  // namespace

Next cast_direct(Game& game) {
    const auto& g = game.state;
    if (g.last_key == "1" && scroll_in_hand(g)) {
        return heal_confirmation(game);
    }
    // Also reached by "1" when no heal scroll is in hand; the return spell is then offered if it
    // is carried.
    if (is_carried(g, return_spell)) {
        return return_confirmation(game);
    }
    say_in_white(game, "No spells to use!", 1);
    clear_message_line(game);
    return Next::command_wait;
}

Next cast_spell(Game& game) {
    Console& con = game.console;
    const auto& g = game.state;
    for (;;) {
        std::string key;
        const OfferedAnswers answers(con, "12*");
        // The prompt is written at the same place on each pass, so polling again does not move it.
        do {
            prompt(game, "Cast which spell? (1-2,* for list):");
            key = con.poll_key();
        } while (key.empty() || key == std::string(1, keys::enter));
        con.print_text(key);
        con.pause(1);
        if (key == "*") {
            if (!spell_list(game)) {
                return Next::command_wait;
            }
            continue;
        }
        if (key == "2" && !is_carried(g, return_spell)) {
            say_in_white(game, "You don't have that scroll!", 1);
            clear_message_line(game);
            return Next::command_wait;
        }
        if (key == "1" && !is_carried(g, heal_scroll)) {
            say(game, "You don't have that scroll!", 1);
            clear_message_line(game);
            return Next::command_wait;
        }
        if (key == "1" && g.scrolls > 0) {
            return heal_confirmation(game);
        }
        if (key == "2" && g.scrolls > 0) {
            return return_confirmation(game);
        }
        // Other keys, and a carried heal scroll kind with no units left, come here. The question
        // is asked again only if both items are carried.
        if (!spell_list(game)) {
            return Next::command_wait;
        }
    }
}

Next cast_return(Game& game) {
    auto& g = game.state;
    say_in_white(game, padded("You cast return...", 23), 1);
    blank_message_line(game, 24);
    // Depth, position, view and map file belong together and must be set before reload_map, or the
    // player would stand in the wrong place.
    g.depth = 1;
    g.player_row = return_row;
    g.player_col = return_column;
    g.view_top = 1;
    g.view_bottom = 20;
    // A mystery tile casts the spell without the item; then no unit is spent.
    if (is_carried(g, return_spell)) {
        take_away(g.item_count);
    }
    // Has to follow the test above, which reads this state. The value 20 is not a held state, so
    // the item is no longer carried.
    state_of(g, return_spell) = STATE_RETURN_READ;
    g.map_file = return_map;
    return Next::reload_map;
}
