/*
 * Applies what a won fight changes, in steps that monster_answers calls in a fixed order:
 * win_fight, remove_beaten_monster, gain_level if the experience suffices, end_won_fight. The
 * order matters: win_fight brings the map mode back before the others draw, and the monsters are
 * erased while monster_count still includes the beaten one.
 */
#include "combat/fight_outcomes.h"

#include <array>
#include <cmath>

#include "combat/monsters.h"
#include "combat/rolls.h"
#include "combat/saturating.h"
#include "game/rounding.h"
#include "game/status_lines.h"
#include "world/map_grid.h"

namespace {

constexpr float starting_strength = 75;
// The state of a map symbol that is used up.
constexpr float state_spent = 10;

float rounded(float value) { return std::nearbyint(value); }

}  // namespace

void win_fight(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.clear_screen();
    con.set_screen_mode(ScreenMode::MapMode);
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        g.monster_strength[slot] = starting_strength;
        // 75 + 18.75 = 93.75, so each slot starts again at 94.
        g.monster_strength[slot] = rounded(g.monster_strength[slot] + g.monster_strength[slot] / 4);
    }
    show_message(game, "You are victorious!", 15, 1);
    clear_message_line(game);
    g.last_key = "";
    g.exp = round_into<std::int32_t>(static_cast<float>(g.exp) + 1.5f * static_cast<float>(g.exp_next));
    // At level 2 and depth 4 this adds (10 + 4) / 2 = 7.
    g.gold = round_into<std::int16_t>(static_cast<float>(g.gold) + (5 * g.char_level + g.depth) / 2);
    con.locate(message_row, 1);
    con.print_text_inline("Experience increased to");
    con.print_number_inline(g.exp);
    con.print_text_inline("and gold to");
    con.print_number_inline(g.gold);
    con.print_text(".");
    con.pause(2);
    g.fight_won = 1;
    clear_message_line(game);
}

void remove_beaten_monster(Game& game, int slot) {
    auto& g = game.state;
    const int r = round_to_int(g.player_row);
    const int c = round_to_int(g.player_col);
    // Looks above, below, right and left; the first "M" found goes, whichever slot it belongs to.
    const std::array<std::array<int, 2>, 4> neighbours{{{r - 1, c}, {r + 1, c}, {r, c + 1}, {r, c - 1}}};
    for (const auto& [row, column] : neighbours) {
        if (cell(g, row, column) == "M") {
            set_cell(g, row, column, '.');
            g.symbol_state[static_cast<std::size_t>(slot)] = state_spent;
            erase_monsters(game);
            return;
        }
    }
}

void gain_level(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.clear_screen();
    g.char_level = g.char_level + 1;
    const auto h = static_cast<float>(roll(con, 10));
    // char_level is already the new one: reaching level 2 with h 4 and armour 3 adds 4 + 2 + 2 =
    // 8. Armour above 5 makes the last part negative.
    g.max_hits = g.max_hits + h + g.char_level + (5 - g.armor);
    g.hits = g.max_hits;
    const auto exp = static_cast<float>(g.exp);
    const auto exp_next = static_cast<float>(g.exp_next);
    // With exp 150, exp_next 100 and h 4: 100 + 75 + 150 + 4 = 329.
    g.exp_next = round_into<std::int32_t>(exp_next + 1.5f * (exp - exp_next) + exp + h);
    show_message(game, "You gained a level!", 15, 1);
    clear_message_line(game);
    con.locate(message_row, 1);
    con.print_text_inline("Hits increased to ");
    con.print_number(g.max_hits);
    con.pause(1);
    clear_message_line(game);
}

Next end_won_fight(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    // Left at 1, it would end the next fight as won after the first exchange.
    g.fight_won = 0;
    // Any value other than all_placed makes monster_phase place the monsters again.
    g.monsters_placed = 100;
    // The highest slot drops out, whichever was beaten: going from 5 to 4 leaves slots 1 to 4 in
    // play.
    g.monster_count = g.monster_count - 1;
    clear_message_line(game);
    g.last_key = "";
    con.clear_screen();
    con.play_theme(3);
    return Next::redraw_and_continue;
}
