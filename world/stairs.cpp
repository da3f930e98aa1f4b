/*
 * Asks whether to take the stairs, looks the player's place up in the stairs table and carries out
 * the way found. A move sets the map name, depth and view first; reading the map is then left to
 * reload_map, except on the way that reads it itself. Numbered levels work in two halves: a flag
 * records the direction before the reload, and place_on_stairs uses it afterwards, when the new
 * grid can be searched for the landing. Each reload clears both flags, so one move does not affect
 * the next.
 */
#include "world/stairs.h"

#include <string>

#include "console/keys.h"
#include "game/rounding.h"
#include "game/status_lines.h"
#include "world/map_file.h"
#include "world/map_grid.h"
#include "world/map_names.h"
#include "world/stairs_table.h"

namespace {

// "y" or "n"; every other key, the arrows included, is ignored.
std::string stairs_answer(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.locate(message_row, 1);
    con.set_colour(15);
    g.last_key = "";
    con.print_text_inline("Use these stairs?");
    const OfferedAnswers answers(con, "yn");
    // Polls until one of the two keys arrives; the answer also stays in last_key after the return.
    do {
        g.last_key = con.poll_key();
    } while (g.last_key != "y" && g.last_key != "n");
    con.print_text(g.last_key);
    con.pause(1);
    return g.last_key;
}

Next aborted(Game& game) {
    Console& con = game.console;
    con.locate(message_row, 1);
    con.set_colour(15);
    // The padding makes 8 + 21 = 29 columns, enough to cover the 17 of the question and the answer
    // after it.
    con.print_text("Aborted." + std::string(21, ' '));
    con.pause(1);
    con.locate(message_row, 1);
    con.print_text(std::string(29, ' '));
    return Next::command_wait;
}

// Every move starts the level afresh: new monsters, the whole map on screen.
void start_level(Game& game, std::string_view map_file, float depth, int theme) {
    auto& g = game.state;
    // Makes its own copy, because the name passed in may be a temporary, as it is from numbered.
    g.map_file = std::string(map_file);
    g.depth = depth;
    g.monsters_placed = 0;
    g.view_top = 1;
    g.view_bottom = 20;
    if (theme != 0) {
        game.console.play_theme(theme);
    }
}

Next to_place(Game& game, const StairsWay& way) {
    start_level(game, way.to, static_cast<float>(way.to_depth), way.theme);
    // The reload keeps this place. Even on level 6 (row 2, column 2), where place_on_stairs runs,
    // no direction flag is set and the player is not moved.
    put_player(game.state, {way.to_row, way.to_col});
    return Next::reload_map;
}

// This way reads its map itself, so the monster count, the blocking index
// and the hits keep what they were.
Next onto_last_up(Game& game, const StairsWay& way) {
    auto& g = game.state;
    start_level(game, way.to, static_cast<float>(way.to_depth), way.theme);
    // The rows must be in the grid before last_cell_of searches them. If the level has no "6"
    // there, the player keeps the old row and column.
    read_map_rows(game, way.to, 20);
    game.console.clear_screen();
    if (const auto last = last_cell_of(g, stairs_up)) {
        put_player(g, *last);
    }
    return Next::redraw_and_continue;
}

Next numbered(Game& game) {
    auto& g = game.state;
    // Any tile but "6" counts as down. On a "6" at depth 8 the depth becomes 7 and the map
    // level7.map.
    const bool up = cell_under_player(g) == std::string_view(&stairs_up, 1);
    g.depth += up ? -1.0f : 1.0f;
    (up ? g.stairs_went_up : g.stairs_went_down) = 1;
    start_level(game, level_name(round_to_int(g.depth)), g.depth, 0);
    return Next::reload_map;
}

Next too_low(Game& game) {
    Console& con = game.console;
    con.locate(message_row, 1);
    con.print_text("You are not high enough yet!");
    con.pause(1);
    return Next::command_wait;
}

Next closed(Game& game) {
    Console& con = game.console;
    con.locate(message_row, 1);
    con.set_colour(15);
    con.print_text("These stairs are not open yet...");
    con.pause(1);
    con.locate(message_row, 1);
    con.print_text(std::string(46, ' '));
    return Next::redraw_and_continue;
}

}  // namespace

Next use_stairs(Game& game) {
    if (stairs_answer(game) == "n") {
        return aborted(game);
    }
    const auto& g = game.state;
    const std::string_view under = cell_under_player(g);
    // place.map is a view of g.map_file, so the lookup must be finished before start_level
    // replaces that name. The way found lies in the constant table and stays valid through the
    // move.
    const StairsPlace place{g.depth,
                            round_to_int(g.player_row),
                            round_to_int(g.player_col),
                            under.empty() ? '\0' : under.front(),
                            g.map_file,
                            g.char_level};
    const StairsWay& way = find_stairs_way(place);
    switch (way.end) {
    case StairsEnd::to_place:
        return to_place(game, way);
    case StairsEnd::onto_last_up:
        return onto_last_up(game, way);
    case StairsEnd::numbered:
        return numbered(game);
    case StairsEnd::too_low:
        return too_low(game);
    case StairsEnd::closed:
        break;
    }
    return closed(game);
}

void place_on_stairs(GameState& g) {
    // Both flags are read before forget_stairs_used clears them.
    const bool went_down = g.stairs_went_down == 1;
    const bool used = went_down || g.stairs_went_up == 1;
    forget_stairs_used(g);
    if (!used) {
        return;
    }
    // The row and column are still those from the level just left, while the grid already holds
    // the new level.
    const std::pair<int, int> old_place{round_to_int(g.player_row), round_to_int(g.player_col)};
    const std::string_view old_cell = cell(g, old_place.first, old_place.second);
    put_player(g, stairs_landing(went_down, old_place, last_cell_of(g, stairs_up), last_cell_of(g, stairs_down),
                                 old_cell.empty() ? '\0' : old_cell.front()));
}

void forget_stairs_used(GameState& g) {
    g.stairs_went_up = 0;
    g.stairs_went_down = 0;
}
