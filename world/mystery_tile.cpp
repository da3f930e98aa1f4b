/*
 * Rolls one of ten outcomes for the tile under the player, applies it to the game state and
 * returns what happens next. Most outcomes show a message, change a few numbers and end the turn.
 * The teleport chooses its own target and may ask for a redraw or a new map, and the spell leaves
 * the choice to cast_return. Rolls 8 and 9 write a new tile into the grid where the player stands.
 */
#include "world/mystery_tile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/rounding.h"
#include "game/status_lines.h"
#include "items/spells.h"
#include "world/map_grid.h"
#include "world/steps.h"

namespace {

constexpr int die_faces = 10;
constexpr float spike_trap_loss = 15;
constexpr float surprise_hits_per_level = 4;

// Where a "teleported somewhere" player may come down on the southern plains.
constexpr int landing_rows = 15;
constexpr int landing_columns = 60;

// The two linked mystery tiles of the catacombs.
constexpr std::string_view catacombs = "level4.map";
constexpr std::pair<int, int> catacombs_east{13, 62};
constexpr std::pair<int, int> catacombs_west{17, 2};

// Unlike told, this neither pauses nor clears the line; the caller does the clearing.
void say(Game& game, std::string_view text) {
    game.console.locate(message_row, 1);
    game.console.set_colour(15);
    game.console.print_text(text);
}

// A message, its pause and the cleared line; the turn ends.
Next told(Game& game, std::string_view text, int seconds) {
    show_message(game, text, 15, seconds);
    clear_message_line(game);
    return Next::command_wait;
}

std::pair<int, int> player_place(const GameState& g) { return {round_to_int(g.player_row), round_to_int(g.player_col)}; }

Next teleported(Game& game) {
    constexpr std::string_view message = "You are teleported somewhere...";
    auto& g = game.state;
    const bool in_catacombs = g.map_file == catacombs;
    // The two cells lead to each other, row 13, column 62 to row 17, column 2 and back. From any
    // other cell of this map the player lands on world2, as from other maps.
    if (in_catacombs && player_place(g) == catacombs_east) {
        // Called for the message and its pause; the value it returns is dropped.
        told(game, message, 1);
        put_player(g, catacombs_west);
        g.monsters_placed = 0;
        g.view_top = 1;
        g.view_bottom = 20;
        return Next::command_wait;
    }
    if (in_catacombs && player_place(g) == catacombs_west) {
        say(game, message);
        put_player(g, catacombs_east);
        clear_message_line(game);
        return Next::redraw_and_continue;
    }
    Console& con = game.console;
    g.depth = 1;
    con.seed_from_clock();
    told(game, message, 1);
    // The column is drawn first; the landing cell is not looked at.
    const int column = static_cast<int>(con.random_unit() * landing_columns) + 1;
    const int row = static_cast<int>(con.random_unit() * landing_rows) + 1;
    put_player(g, {row, column});
    g.map_file = std::string(world2_map);
    return Next::reload_map;
}

// Experience stops at the ends of its range instead of overflowing.
std::int32_t doubled(std::int32_t value) {
    using limits = std::numeric_limits<std::int32_t>;
    // The doubling runs in 64 bits: 1500000000 becomes 3000000000 and is then clamped to
    // 2147483647.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{value} * 2, limits::min(), limits::max()));
}

void surprise_level(GameState& g) {
    g.char_level += 1;
    // Uses the level already raised: going from 3 to 4 adds 4 * 4 = 16 to the maximum.
    g.max_hits = surprise_hits_per_level * g.char_level + g.max_hits;
    g.hits = g.max_hits;
    // Takes the old threshold before it is doubled: with exp_next at 200, exp becomes 200 and
    // exp_next 400.
    g.exp = g.exp_next;
    g.exp_next = doubled(g.exp_next);
}

}  // namespace

Next mystery_tile(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.seed_from_clock();
    // A draw of 0.37 gives 3.7, cut to 3, plus 1: roll 4.
    const int roll = static_cast<int>(con.random_unit() * die_faces) + 1;
    g.mystery_roll = static_cast<float>(roll);
    // The map row and not the screen row, so that the right cell is replaced in a scrolled city
    // too.
    const auto [row, column] = std::pair{player_map_row(g), round_to_int(g.player_col)};
    switch (roll) {
    case 1:
        show_message(game, "You just stepped on some poisonous spores!...You died...", 15, 2);
        return Next::end_of_game;
    case 2:
        clear_message_line(game);
        return Next::command_wait;
    case 3:
        return teleported(game);
    case 4:
        told(game, "You unexpectedly recite a 'Return' spell!...", 2);
        return cast_return(game);
    case 5:
        g.hits = g.max_hits;
        return told(game, "You found a full heal!", 1);
    case 6:
        // Hits are left alone here; reload_map cuts them to the maximum when a map is next read.
        g.max_hits -= spike_trap_loss;
        return told(game, "You triggered a spike trap! Maximum hits reduced!", 2);
    case 7:
        g.monsters_placed = 0;
        return told(game, "You uncovered a monster spell!...", 1);
    case 8:
        show_message(game, "The gold fairy appears and casts a spell!", 15, 2);
        set_cell(g, row, column, '$');
        clear_message_line(game);
        return Next::command_wait;
    case 9:
        told(game, "A medi-pack appears in it's place!", 1);
        set_cell(g, row, column, '+');
        return Next::command_wait;
    // Taken on a roll of 10.
    default:
        surprise_level(g);
        return told(game, "You have gained a surprise level!", 1);
    }
}
