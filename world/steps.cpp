/*
 * Decides what a key does at walls, edges, gates and monsters, and moves the player. step_checks
 * turns the key into a refusal, a fight, a locked door, a scroll of the city view or a change of
 * map, and hands everything else to dispatch_command. take_step moves one cell when step_direction
 * agrees with the arrow key, drawing the cell left behind before it changes the position. Both use
 * a screen row r and a map row m, which can differ only in the city. The tests run in order, and
 * some rely on what earlier ones have already turned away.
 */
#include "world/steps.h"

#include <string>

#include "console/keys.h"
#include "game/commands.h"
#include "game/rounding.h"
#include "game/status_lines.h"
#include "world/cell_redraw.h"
#include "world/map_drawing.h"
#include "world/map_file.h"
#include "world/map_grid.h"
#include "world/tile_table.h"

namespace {

// The gate is on row 9 both in the city and on world1, so entering and leaving share this number.
constexpr int city_gate_row = 9;
constexpr int city_gate_column = 71;
constexpr int world_gate_column = 15;
constexpr int last_playable_column = 64;

Next refuse(Game& game) {
    // Prints no message; it just leaves the cursor and colour set on the message row.
    game.console.locate(message_row, 1);
    game.console.set_colour(15);
    return Next::command_wait;
}

Next locked(Game& game) {
    Console& con = game.console;
    show_message(game, "The door is locked.", 15, 1);
    con.locate(message_row, 1);
    con.print_text(std::string(27, ' '));
    return Next::command_wait;
}

Next enter_city(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    g.map_file = city_map;
    g.player_col = city_gate_column;
    g.player_row = city_gate_row;
    show_message(game, "You enter into the city of Revavarizer.", 15, 1);
    g.depth = 0;
    con.play_theme(4);
    clear_message_line(game);
    // reload_map reads rows 1 to 20 again and no more, so the lower rows that the scrolling view
    // shows have to be loaded here.
    read_map_rows(game, city_map, 58);
    return Next::reload_map;
}

Next leave_city(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    g.map_file = world1_map;
    g.player_col = world_gate_column;
    g.player_row = city_gate_row;
    show_message(game, "You exit the city of Revavarizer.", 15, 1);
    g.depth = 1;
    clear_message_line(game);
    con.play_theme(2);
    return Next::reload_map;
}

// Walking into an "M" fights the slot the monster step's counter ended on.
Next fight_with_cursor_slot(Game& game) {
    game.state.fight_monster = game.state.monster_cursor;
    return Next::fight;
}

// The cell left behind, drawn again from its own table.
void redraw_old_cell(Game& game, int row, int column, int map_row) {
    Console& con = game.console;
    // The tile is read at map_row but printed at the screen row; in a scrolled city the two
    // differ.
    const std::string_view old_cell = cell(game.state, map_row, column);
    std::string glyph;
    if (!old_cell.empty()) {
        const RedrawLook look = redraw_look(old_cell.front(), game.state.depth);
        if (look.colour) {
            con.set_colour(*look.colour);
        }
        glyph.push_back(look.glyph);
    }
    // Comes after the look's colour so that darkness overrides it. It also sets g.damage again
    // with each step.
    apply_darkness(game);
    con.locate(row, column);
    con.print_text(glyph);
}

}  // namespace

Next step_checks(Game& game) {
    auto& g = game.state;
    const std::string& k = g.last_key;
    const int r = round_to_int(g.player_row);
    const int c = round_to_int(g.player_col);
    const int m = player_map_row(g);
    const bool in_city = g.map_file == city_map;

    // Two edges stay open: column 2 of world3, which leads to world1 further down, and row 1 of
    // world2, whose key goes on to the later tests.
    if ((k == keys::up && r == 1 && g.map_file != world2_map) ||
        (k == keys::left && c == 2 && g.map_file != world3_map)) {
        return refuse(game);
    }
    // Row 9 is let through for the gate. The leave_city test below relies on this and checks no
    // row itself.
    if (k == keys::right && c > 70 && in_city && r != city_gate_row) {
        return refuse(game);
    }
    if (k == keys::up && cell(g, r - 1, c) == "M") {
        return fight_with_cursor_slot(game);
    }
    // The view moves instead of the player: with r at 9 and view_top at 5, map row 13 becomes 12
    // while the screen row stays 9. If the tile above and the one underfoot differ in block
    // position, the key goes on to the later tests.
    if (k == keys::up && in_city && g.view_top > 1 && block_position(cell(g, m - 1, c)) == block_position(cell(g, m, c))) {
        g.view_top -= 1;
        g.view_bottom -= 1;
        return Next::redraw_and_continue;
    }
    if (k == keys::down && cell(g, r + 1, c) == "M") {
        return fight_with_cursor_slot(game);
    }
    // Scrolls from screen row 14 downwards; above that the key goes on and the view stays.
    if (k == keys::down && in_city && r > 13 && block_position(cell(g, m + 1, c)) == block_position(cell(g, m, c))) {
        g.view_top += 1;
        g.view_bottom += 1;
        return Next::redraw_and_continue;
    }
    if (k == keys::right && cell(g, r, c + 1) == "M") {
        return fight_with_cursor_slot(game);
    }
    if (k == keys::left && cell(g, r, c - 1) == "9") {
        return locked(game);
    }
    if (c > 1 && k == keys::left && cell(g, r, c - 1) == "M") {
        return fight_with_cursor_slot(game);
    }
    if (c > 1 && k == keys::right && cell(g, r, c + 1) == "9") {
        return locked(game);
    }
    if (k == keys::left && c == 1 && g.map_file != world3_map) {
        return refuse(game);
    }
    // world1 is left out because its column 64 leads on to world3 below.
    if (k == keys::right && c == last_playable_column && !in_city && g.map_file != world1_map) {
        return refuse(game);
    }
    if (k == keys::left && c == world_gate_column && r == city_gate_row && g.map_file == world1_map) {
        return enter_city(game);
    }
    if (k == keys::right && c == city_gate_column && in_city) {
        return leave_city(game);
    }
    // Column 64 of world1 joins column 2 of world3: right leads across here, left leads back in
    // the next test, and the row is kept both ways.
    if (k == keys::right && c == last_playable_column && g.map_file == world1_map) {
        g.map_file = world3_map;
        g.player_col = 2;
        return Next::reload_map;
    }
    if (k == keys::left && c == 2 && g.map_file == world3_map) {
        g.map_file = world1_map;
        g.player_col = last_playable_column;
        return Next::reload_map;
    }
    if (k == keys::down && r == 20 && g.map_file == world3_map) {
        return refuse(game);
    }
    return dispatch_command(game);
}

Next take_step(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    const std::string& k = g.last_key;
    const int r = round_to_int(g.player_row);
    const int c = round_to_int(g.player_col);
    // r, c and m hold the place before the step; the redraws and the stairs test at the end depend
    // on that.
    const int m = player_map_row(g);
    const bool in_city = g.map_file == city_map;

    if (g.step_direction == 8 && r == 1 && in_city) {
        return refuse(game);
    }
    if (g.step_direction == 4 && c == 1 && g.map_file != world3_map) {
        return refuse(game);
    }
    if (k == keys::up && g.step_direction == 8) {
        redraw_old_cell(game, r, c, m);
        g.player_row = static_cast<float>(r - 1);
    }
    // Stands before the ordinary step down, so that the player arrives on row 1 of world2 and is
    // not moved to row 21.
    if (k == keys::down && r == 20 && g.map_file == world1_map) {
        g.player_row = 1;
        g.map_file = world2_map;
        return Next::reload_map;
    }
    if (k == keys::down && g.step_direction == 2) {
        redraw_old_cell(game, r, c, m);
        g.player_row = static_cast<float>(r + 1);
        con.locate(round_to_int(g.player_row), c);
        con.set_colour(15);
        con.print_text(std::string(1, player_glyph));
    }
    // Turns the city view by a page after a step below the screen. With view_top at 1, screen row
    // 21 is map row 21, and row 1 under view_top 21 is the same cell: 1 - 1 + 21 = 21.
    if (g.step_direction == 2 && g.player_row == 21 && in_city) {
        g.player_row = 1;
        g.view_top = 21;
        g.view_bottom = 40;
        return Next::redraw_and_continue;
    }
    if (k == keys::right && g.step_direction == 6) {
        redraw_old_cell(game, r, c, m);
        g.player_col = static_cast<float>(c + 1);
    }
    if (k == keys::left && g.step_direction == 4) {
        redraw_old_cell(game, r, c, m);
        g.player_col = static_cast<float>(c - 1);
    }
    if (g.turn_step_done == 1) {
        return Next::command_wait;
    }
    // This is the cell the step started from. Stepping off a stairs tile therefore keeps
    // stairs_prompt_off, and the next step, from a plain tile, sets it to 0.
    const std::string_view old_cell = cell(g, m, c);
    if (old_cell != "6" && old_cell != "~") {
        g.stairs_prompt_off = 0;
    }
    return Next::turn_step;
}
