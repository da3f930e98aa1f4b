/*
 * Shows what the player has and moves items between carried, wielded and worn by rewriting the
 * state kept per symbol. The inventory walks the item codes and prints a line for each state worth
 * showing. Wielding and the wear list first collect the symbols to offer, then read keys until one
 * fits. Both wear prompts end in the same function, which flips the state and adjusts the armour
 * total with it.
 */
#include "items/wield_wear.h"

#include <string>

#include "console/keys.h"
#include "console/number_format.h"
#include "game/status_lines.h"
#include "items/inventory.h"
#include "items/item_messages.h"

namespace {

void list_line(Game& game, const std::string& text) {
    game.console.print_text(text);
    game.state.listed_any = 1;
}

std::string counted(const std::string& label, float units) { return label + " x" + format_number(units); }

// The counted kinds print their units; bombs only while there are some.
void list_code(Game& game, char c) {
    const auto& g = game.state;
    const float state = state_of(g, c);
    const std::string& label = label_of(g, c);
    if (c == bomb && state == STATE_CARRIED && g.bombs > 0) {
        list_line(game, counted(label, g.bombs));
    } else if (c == heal_scroll && state == STATE_CARRIED) {
        list_line(game, counted(label, g.scrolls));
    }
    if (c == candle && state == STATE_CARRIED) {
        list_line(game, counted(label, g.candles));
    } else if (c == key_kind && state == STATE_CARRIED) {
        list_line(game, counted(label, g.keys));
    } else if (c == pretzel && state == STATE_CARRIED) {
        list_line(game, counted(label, g.pretzels));
    }
    // Counted kinds are left out here because the branches above deal with their carried form;
    // without this test they would get a second, bare line.
    if (state == STATE_CARRIED && counted_kind_of_symbol(c) == nullptr) {
        list_line(game, label);
    } else if (state == STATE_WIELDED) {
        list_line(game, label + " (wielded)");
    } else if (state == STATE_WORN) {
        list_line(game, label + " (worn)");
    }
}

void offer(Game& game, char c) {
    game.console.print_text(std::string(1, c) + " => " + label_of(game.state, c));
    game.state.listed_any = 1;
}

// The pieces the wear prompts take: the wearable ones, and whatever is worn
// (a saved game or the data file may have any code worn, and it gave no armour).
bool wear_takes(const GameState& g, char c) {
    return wearable_of(c) != nullptr || (c != '\0' && state_of(g, c) == STATE_WORN);
}

// Toggles one piece between carried and worn. wear_takes lets a wearable symbol through without
// asking whether the player has it, so that refusal happens here, before the state or the armour
// total changes.
Next wear_symbol(Game& game, char c) {
    auto& g = game.state;
    const Wearable* piece = wearable_of(c);
    // A worn code with no Wearable entry counts 0: removing it changes its state but not the
    // armour.
    g.armor_bonus = piece != nullptr ? piece->armour : 0;
    const float state = state_of(g, c);
    if (state != STATE_CARRIED && state != STATE_WORN) {
        clear_message_line(game);
        say(game, "You don't have that item!", 1);
        clear_message_line(game);
        return Next::command_wait;
    }
    // Taken before the state is overwritten, since the sign of the armour change and the message
    // both depend on the old state. A piece of armour 2 takes a total of 5 to 7 when worn and back
    // to 5 when removed.
    const bool wearing = state == STATE_CARRIED;
    state_of(g, c) = wearing ? STATE_WORN : STATE_CARRIED;
    g.armor += wearing ? g.armor_bonus : -g.armor_bonus;
    g.armor_copy = g.armor;
    clear_message_line(game);
    say(game, (wearing ? "You wear " : "You remove ") + label_of(g, c), 1);
    clear_message_line(game);
    return Next::redraw_and_continue;
}

// The pieces worn and the wearable ones carried, and a prompt that takes
// only those symbols.
Next wear_list(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.clear_screen();
    show_status_line(game);
    con.set_colour(15);
    std::string listed;
    for (int code = first_item_code; code <= last_item_code; ++code) {
        const char c = static_cast<char>(code);
        if (state_of(g, c) == STATE_WORN || (is_carried(g, c) && wearable_of(c) != nullptr)) {
            offer(game, c);
            listed += c;
        }
    }
    con.print_text("");
    if (listed.empty()) {
        con.print_text("Nothing on hand to wear or remove!");
        con.pause(1);
        return Next::reload_map;
    }
    // Escape is added only after the empty check, so that check counts items alone.
    const OfferedAnswers answers(con, listed + keys::escape);
    for (;;) {
        con.print_text_inline("Wear/remove what? (use exact symbol):");
        const std::string key = read_key(game);
        if (key == std::string(1, keys::escape)) {
            con.clear_screen();
            return Next::redraw_and_continue;
        }
        con.print_text(key);
        con.pause(1);
        const char c = key_symbol(key);
        if (wear_takes(g, c)) {
            return wear_symbol(game, c);
        }
    }
}

}  // namespace

Next inventory_list(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    // Holding keys is enough to mark them carried, so the loop below prints their count whatever
    // the state said before.
    if (g.keys > 0) {
        state_of(g, key_kind) = STATE_CARRIED;
    }
    con.set_colour(15);
    show_status_line(game);
    // list_line raises listed_any, so it is zeroed to learn whether this pass prints anything. An
    // earlier 1 is put back afterwards: with 1 before and no line printed, the empty-handed
    // message appears and the field still ends at 1.
    const float listed_before = g.listed_any;
    g.listed_any = 0;
    for (int code = first_item_code; code <= last_item_code; ++code) {
        list_code(game, static_cast<char>(code));
    }
    const bool listed = g.listed_any == 1;
    g.listed_any = listed || listed_before == 1 ? 1 : 0;
    if (!listed) {
        con.pause(1);
        con.print_text("You are empty handed.");
    }
    wait_for_letter(game);
    return Next::redraw_and_continue;
}

Next wield_or_unwield(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.clear_screen();
    show_status_line(game);
    // Whatever is in the hand is found first, so only it is offered.
    for (int code = first_item_code; code <= last_item_code; ++code) {
        if (state_of(g, static_cast<char>(code)) == STATE_WIELDED) {
            g.weapon_wielded = 1;
        }
    }
    std::string listed;
    for (int code = first_item_code; code <= last_item_code; ++code) {
        const char c = static_cast<char>(code);
        // With a weapon in hand only the wielded code passes, whether or not weapon_of knows it;
        // with the flag at 0, carried weapons do. Changing weapons therefore takes two commands.
        if (state_of(g, c) == STATE_WIELDED ||
            (g.weapon_wielded == 0 && is_carried(g, c) && weapon_of(c) != nullptr)) {
            offer(game, c);
            listed += c;
        }
    }
    if (listed.empty()) {
        con.print_text("Nothing to wield/unwield!");
        wait_for_letter(game);
        return Next::redraw_and_continue;
    }
    const OfferedAnswers answers(con, listed);
    for (;;) {
        con.print_text_inline("Wield/Unwield what? (use exact symbol):");
        const std::string key = read_key(game);
        con.print_text(key);
        const char c = key_symbol(key);
        // Tested before the weapon lookup, so a wielded code without a weapon entry can still be
        // put away.
        if (c != '\0' && state_of(g, c) == STATE_WIELDED) {
            con.print_text("");
            con.print_text("You unwield " + label_of(g, c));
            state_of(g, c) = STATE_CARRIED;
            g.weapon_wielded = 0;
            g.damage -= 1;
            g.base_damage = 1;
            wait_for_letter(game);
            return Next::redraw_and_continue;
        }
        const Weapon* weapon = weapon_of(c);
        // Repeats the conditions of the offer, so a symbol that was not listed falls through to
        // the refusal and the question comes again.
        if (weapon != nullptr && is_carried(g, c) && g.weapon_wielded == 0) {
            con.print_text("");
            con.print_text("You wield " + label_of(g, c));
            state_of(g, c) = STATE_WIELDED;
            g.weapon_wielded = 1;
            g.damage = weapon->damage;
            g.base_damage = weapon->damage;
            wait_for_letter(game);
            return Next::redraw_and_continue;
        }
        con.print_text("That cannot be Wielded/Unwielded!");
        con.pause(1);
    }
}

Next wear_or_remove(Game& game) {
    Console& con = game.console;
    for (;;) {
        con.set_colour(15);
        // An empty result goes back to the command wait, while a symbol wear_takes rejects just
        // repeats the question.
        const auto answer = ask_for_item(game, "Wear/remove what? (* for list, or use exact symbol):");
        if (!answer) {
            return Next::command_wait;
        }
        const std::string& key = *answer;
        if (key == "*") {
            return wear_list(game);
        }
        const char c = key_symbol(key);
        if (wear_takes(game.state, c)) {
            return wear_symbol(game, c);
        }
    }
}
