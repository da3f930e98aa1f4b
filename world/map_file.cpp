/*
 * Fills the map grid from a file, then settles what depends on the new tiles, such as the player's
 * landing and the blocking index.
 */
#include "world/map_file.h"

#include "console/field_reader.h"
#include "world/map_grid.h"
#include "world/stairs.h"
#include "world/tile_table.h"

void read_map_rows(Game& game, std::string_view file, int rows) {
    FieldReader reader(without_byte_order_mark(game.console.read_world_file(file)));
    for (int row = 1; row <= rows; ++row) {
        game.state.map_grid[static_cast<std::size_t>(row)] = reader.read_text();
    }
}

Next reload_map(Game& game) {
    auto& g = game.state;
    g.monster_count = 5;
    game.console.clear_screen();
    read_map_rows(game, g.map_file, 20);
    if (g.depth >= first_numbered_depth) {
        place_on_stairs(g);
    } else {
        // Going up from depth 6 to 5 sets stairs_went_up; cleared here, it cannot move the player
        // on a later numbered level.
        forget_stairs_used(g);
    }
    // Taken after the landing, because it reads the tile now under the player.
    g.blocking_index = static_cast<std::int16_t>(block_position(cell_under_player(g)));
    if (g.hits > g.max_hits) {
        g.hits = g.max_hits;
    }
    return Next::redraw_and_continue;
}
