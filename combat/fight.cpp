/*
 * Runs a fight as turns: draw the panel, wait for "f" or "r", carry out the player's action, then
 * let the monster answer. Blows act on hits and on the slot's entry in monster_strength. An empty
 * optional from player_runs or monster_answers means that the fight goes on, while a value is the
 * step to leave with. A win travels through the shared state: win_fight sets fight_won,
 * monster_answers acts on it, and end_won_fight clears it.
 */
#include "combat/fight.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "combat/fight_outcomes.h"
#include "combat/rolls.h"
#include "console/fatal_error.h"
#include "game/pictures.h"
#include "game/rounding.h"
#include "game/status_lines.h"

namespace {

constexpr int action_row = 15;
constexpr int result_row = 17;
constexpr int run_row = 14;
constexpr int text_column = 7;
constexpr int numbers_column = 27;

// Returns a reference into the state, so a caller's subtraction wounds the monster itself. The
// range test comes before the cast, which would turn a negative slot into a huge index.
float& strength_of(GameState& g, int slot) {
    if (slot < 0 || slot >= monster_strength_entries) {
        raise_fatal(fatal::subscript_out_of_range);
    }
    return g.monster_strength[static_cast<std::size_t>(slot)];
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float rounded(float value) { return std::nearbyint(value); }

void say(Console& con, int row, std::string_view text) {
    con.locate(row, text_column);
    con.set_colour(15);
    con.print_text(text);
}

// A blow's words with its amount between them, on one line.
void say_blow(Console& con, std::string_view before, float amount, std::string_view after) {
    con.locate(result_row, text_column);
    con.set_colour(15);
    con.print_text_inline(before);
    con.print_number_inline(amount);
    con.print_text(after);
}

// One pixel inside the innermost frame of draw_panel, so the frames survive each clearing.
void clear_panel(Console& con) { con.draw_box(24, 103, 296, 156, 0, true); }

// Entry 0 is the colour clear_panel fills with, so changing it tints the panel without redrawing
// it. It has to be set back afterwards, or the tint would stay.
void flash(Console& con) {
    con.set_palette(0, 14, 0, 0);
    con.pause(1);
    con.set_palette(0, 0, 0, 0);
}

// Drawn anew at the top of every turn: the words of the last exchange have replaced the menu, and
// both numbers may have changed.
void draw_panel(Game& game, int slot) {
    Console& con = game.console;
    auto& g = game.state;
    con.set_palette(13, 0, 0, 40);
    con.set_palette(17, 41, 41, 46);
    con.draw_box(20, 99, 300, 160, 16, false);
    con.draw_box(21, 100, 299, 159, 17, false);
    con.draw_box(22, 101, 298, 158, 15, false);
    con.draw_box(23, 102, 297, 157, 17, false);
    clear_panel(con);
    con.set_colour(15);
    con.locate(action_row, text_column);
    con.print_text("F)ight");
    con.locate(result_row, text_column);
    con.print_text("R)un");
    con.locate(action_row, numbers_column);
    con.print_text_inline("HP:");
    con.print_number(g.hits);
    con.locate(result_row, numbers_column);
    con.print_text_inline("MON:");
    con.print_number(strength_of(g, slot));
}

// The monster's blow; true when it leaves the player below 1 hit point.
bool monster_attacks(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    const int r = roll(con, 22);
    say(con, action_row, "The Monster attacks:");
    const float level = g.char_level;
    const float bonus = 2 * g.monster_bonus;
    float taken = 0;
    if (r <= 4) {
        say(con, result_row, "He missed!");
    } else if (r <= 8) {
        // At level 2 with no bonus: 4 + 10 = 14.
        taken = rounded(2 * level + 10 + bonus);
        say_blow(con, "He grazed you for", taken, "damage.");
    } else if (r <= 13) {
        // The armour adds to the heavier blows.
        taken = rounded((3 * level + 10 + bonus) / 1.1f + g.armor);
        say_blow(con, "You are hit for", taken, "damage.");
    } else if (r <= 17) {
        taken = rounded((7 * level + 10 + bonus) / 1.3f + g.armor);
        say_blow(con, "You are SMASHED! ", taken, "damage!");
    } else {
        say(con, result_row, "You parry its attack...");
        con.pause(1);
    }
    // These bounds repeat those of the three damaging branches above and must change together with
    // them.
    if (r >= 5 && r <= 17) {
        g.hits -= taken;
        flash(con);
    }
    con.pause(1);
    g.hits = rounded(g.hits);
    return g.hits < 1;
}

Next fight_lost(Game& game) {
    Console& con = game.console;
    con.clear_screen();
    con.set_screen_mode(ScreenMode::MapMode);
    show_message(game, "Alas, you have died...", 15, 2);
    clear_message_line(game);
    return Next::end_of_game;
}

// The monster answers every action that has not ended the fight; nothing
// while the fight goes on.
std::optional<Next> monster_answers(Game& game, int slot) {
    Console& con = game.console;
    auto& g = game.state;
    con.pause(1);
    clear_panel(con);
    // The strength test comes first, so a monster just beaten gets no last blow.
    if (strength_of(g, slot) >= 1 && monster_attacks(game)) {
        return fight_lost(game);
    }
    // win_fight renews the strength of slots 1 to 5, so after it only fight_won still tells that
    // this monster was beaten.
    if (strength_of(g, slot) < 1) {
        win_fight(game);
    }
    if (g.fight_won == 1) {
        remove_beaten_monster(game, slot);
    }
    con.set_colour(15);
    con.pause(1);
    // Must follow win_fight, which raises exp: with exp 0 and exp_next 100 a win gives 150 and
    // passes the mark. One answer gains at most one level.
    if (g.exp >= g.exp_next) {
        gain_level(game);
    }
    if (g.fight_won == 1 && g.weapon_wielded == 1) {
        show_message(game, "Damage up 1", 15, 1);
        // Both go up by one: in the dark `damage` is 1 for the moment, and
        // copying it would throw the weapon's own damage away.
        g.damage = g.damage + 1;
        g.base_damage = g.base_damage + 1;
        clear_message_line(game);
    }
    if (g.fight_won != 1) {
        return std::nullopt;
    }
    return end_won_fight(game);
}

// The player's blow, which may be lost to a surprise or parried.
void player_attacks(Game& game, int slot) {
    Console& con = game.console;
    auto& g = game.state;
    clear_panel(con);
    con.pause(1);
    // A surprise costs the player the blow but not the monster its answer, which fight asks for
    // next.
    if (roll(con, 8) == 8) {
        say(con, action_row, "You are surprised!");
        return;
    }
    say(con, action_row, "You attack:");
    con.pause(1);
    const int r = roll(con, 22);
    const float damage = g.damage;
    const float level = g.char_level;
    float dealt = 0;
    // A graze and a hit take what their message says.
    if (r <= 4) {
        say(con, result_row, "You miss.");
        return;
    }
    if (r <= 8) {
        // With damage 3 and level 2 a graze takes 10, a hit 29 and a solid blow 39.
        dealt = damage + 5 + level;
        say_blow(con, "You grazed for", dealt, "damage.");
    } else if (r <= 13) {
        dealt = damage + 24 + level;
        say_blow(con, "You hit for", dealt, "damage.");
    } else if (r <= 17) {
        dealt = damage + 34 + level;
        say_blow(con, "SOLID BLOW! ", dealt, "damage!");
    } else {
        say(con, result_row, "It parries your attack...");
        con.pause(1);
        return;
    }
    // The strength may fall below 0; monster_answers takes anything under 1 as beaten.
    strength_of(g, slot) -= dealt;
    flash(con);
}

// Nothing when the player stays; the way out after a successful run.
std::optional<Next> player_runs(Game& game) {
    Console& con = game.console;
    clear_panel(con);
    // A roll of 6 or more fails, and the empty result lets the monster strike in the same turn.
    if (roll(con, 8) >= 6) {
        say(con, run_row, "You were not successful...");
        con.pause(1);
        return std::nullopt;
    }
    clear_panel(con);
    say(con, run_row, "You ran away successfully...");
    con.pause(1);
    con.clear_screen();
    con.set_screen_mode(ScreenMode::MapMode);
    con.play_theme(3);
    // The slot keeps the strength it has left. As fight renews it only at 0 or below, the monster
    // is still wounded at the next meeting, unless a win in between renewed it.
    return Next::redraw_and_continue;
}

}  // namespace

Next fight(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    const int slot = round_to_int(g.fight_monster);
    con.set_colour(15);
    float& strength = strength_of(g, slot);
    // Renewed before the division below, which needs a strength other than 0. At level 1 with
    // monster_bonus 0 it becomes 77.
    if (strength <= 0) {
        strength = 75 + g.monster_bonus + 2 * g.char_level;
    }
    // Set once for the whole fight; monster_attacks adds it twice over. With strength 77, armour 5
    // and level 1 it is 71 / 462, about 0.15, which rounds to 0.
    g.monster_bonus = rounded((strength - g.armor - g.char_level) / (6 * strength));
    con.set_screen_mode(ScreenMode::PictureMode);
    show_picture(game, "viking.spr", g.picture_small, 98, 38);
    con.run_program("fight.exe");
    for (;;) {
        draw_panel(game, slot);
        const OfferedAnswers answers(con, "fr");
        do {
            g.last_key = con.poll_key();
        } while (g.last_key != "f" && g.last_key != "r");
        if (g.last_key == "r") {
            if (auto away = player_runs(game)) {
                return *away;
            }
        } else {
            player_attacks(game, slot);
        }
        if (auto end = monster_answers(game, slot)) {
            return *end;
        }
    }
}
