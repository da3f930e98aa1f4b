/*
 * Runs a turn as steps that pass control on by returning a Next value. command_wait shows the
 * standing message of the cell underfoot, reads the keyboard into last_key and lets monster_phase
 * act before step_checks. redraw_and_continue clears the answers of the last command and draws the
 * map, while turn_step writes the player and the status lines and then reacts to the cell
 * underfoot. They share GameState, where turn_step_done is set to 0 by the first two and to 1 once
 * the status lines stand.
 */
#include "game/turn_loop.h"

#include <string>

#include "combat/monsters.h"
#include "game/rounding.h"
#include "game/sponsor_scene.h"
#include "game/standing_message.h"
#include "game/status_lines.h"
#include "game/win.h"
#include "items/inventory.h"
#include "items/turn_items.h"
#include "town/shop_door.h"
#include "world/map_drawing.h"
#include "world/map_grid.h"
#include "world/mystery_tile.h"
#include "world/stairs.h"
#include "world/steps.h"
#include "world/teleporter.h"
#include "world/tile_table.h"

namespace {

constexpr float candle_burns_turns = 50;

// Below the surface the monster phase goes on from this wait and paces it.
bool monsters_roam(const GameState& g) { return g.depth != 0 && g.depth != 1; }

// Eating and the medi-pack add to hits without a limit, and this cuts the excess: with max_hits
// 40, 35 + 10 = 45 goes back to 40.
void cap_hits(GameState& g) {
    if (g.hits > g.max_hits) {
        g.hits = g.max_hits;
    }
}

}  // namespace

Next command_wait(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    g.stairs_prompt_off = 0;
    // Tested before the keyboard and the monsters, so the game is won without another move.
    if (zazarad_carried(g)) {
        return win(game);
    }
    con.set_colour(15);
    const std::string_view under = cell_under_player(g);
    // The cast keeps codes above 127 from turning negative, since the code indexes symbol_label
    // below. An empty cell counts as code 0.
    const int code = under.empty() ? 0 : static_cast<unsigned char>(under.front());
    if (has_standing_message(code)) {
        clear_message_line(game);
        con.set_colour(14);
        con.locate(message_row, 1);
        con.print_text(g.symbol_label[static_cast<std::size_t>(code)]);
    }
    cap_hits(g);
    g.last_key = "";
    g.turn_step_done = 0;
    // Waiting here for a key would hold the monsters still until one came.
    g.last_key = monsters_roam(g) ? con.look_for_key() : con.poll_key();
    // A result from the monster phase takes the place of the step checks for this wait.
    if (const auto fight = monster_phase(game)) {
        return *fight;
    }
    return step_checks(game);
}

Next redraw_and_continue(Game& game) {
    auto& g = game.state;
    if (g.monster_count == 0) {
        g.monster_count = 5;
    } else if (g.keys == 0) {
        state_of(g, key_kind) = STATE_SPENT;
    }
    if (g.depth != 0) {
        g.blocking_index = static_cast<std::int16_t>(block_position(cell_under_player(g)));
        cap_hits(g);
    }
    g.last_key = "";
    g.answer = "";
    g.reply = "";
    g.turn_step_done = 0;
    game.console.locate(message_row, 1);
    game.console.print_text(std::string(68, ' '));
    return draw_map(game);
}

Next turn_step(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    if (g.candle_lit == 1) {
        g.candle_turns += 1;
        // The 50th lit turn puts the candle out and sets the count back, so the next one starts
        // from 0. The return skips the drawing and the cell checks below.
        if (g.candle_turns == candle_burns_turns) {
            g.candle_lit = 0;
            g.candle_turns = 0;
            show_message(game, "Your candle is out!", 4, 1);
            clear_message_line(game);
            return Next::redraw_and_continue;
        }
    }
    con.locate(round_to_int(g.player_row), round_to_int(g.player_col));
    con.set_colour(15);
    con.print_text(std::string(1, player_glyph));
    con.locate(message_row, 1);
    con.set_colour(0);
    con.print_text(std::string(turn_blanked_columns, ' '));
    con.locate(22, 1);
    con.set_colour(14);
    print_status_line_1(game);
    con.set_colour(15);
    settle_gold_bonus(g);
    con.locate(23, 1);
    print_status_line_2(game);
    g.listed_any = 0;
    g.turn_step_done = 1;

    const std::string_view under = cell_under_player(g);
    if (is_shop_door(under)) {
        return door_question(game);
    }
    // A flag other than 0 passes over the stairs; command_wait clears it, so they answer again on
    // the next turn.
    if (g.stairs_prompt_off == 0 && (under == "6" || under == "~")) {
        return use_stairs(game);
    }
    if (under == "z" && g.hits < g.max_hits) {
        g.hits += 1;
    }
    if (under == "x") {
        g.death_cause = 1;
        show_message(game, "You triggered a trap! You die!...", 15, 1);
        return Next::end_of_game;
    }
    if (under == ">" || under == "<") {
        return teleport_trigger(game);
    }
    if (under == "?") {
        return mystery_tile(game);
    }
    if (under == "l") {
        return sponsor_scene(game);
    }
    // Reached only when no cell above has returned, so a used-up kind keeps its state while the
    // player stands on a door or a teleporter.
    mark_used_up_kinds(g);
    return Next::command_wait;
}
