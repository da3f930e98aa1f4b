/*
 * Prints the rows of the current view tile by tile and sends dark tiles through the candle and
 * depth check, which also sets g.damage.
 */
#include "world/map_drawing.h"

#include "game/rounding.h"
#include "world/map_grid.h"
#include "world/tile_table.h"

void apply_darkness(Game& game) {
    auto& g = game.state;
    if (g.depth > 3 && g.candle_lit == 0) {
        game.console.set_colour(8);
        g.damage = 1;
    } else {
        g.damage = g.base_damage;
    }
}

Next draw_map(Game& game) {
    Console& con = game.console;
    const auto& g = game.state;
    con.locate(1, 1);
    const int bottom = round_to_int(g.view_bottom);
    for (int row = round_to_int(g.view_top); row <= bottom; ++row) {
        for (char ch : map_row(g, row)) {
            if (ch == line_break_tile) {
                // The row carries its own line break; the loop adds none.
                con.print_text_inline("\r");
                continue;
            }
            const auto look = glyph_of(ch);
            if (!look) {
                // A tile without a look takes up no screen column.
                continue;
            }
            con.set_colour(look->colour);
            if (look->dark) {
                // Must come after the tile's colour is set, since darkness replaces it.
                apply_darkness(game);
            }
            const char glyph = static_cast<char>(look->glyph);
            con.print_text_inline(std::string_view(&glyph, 1));
        }
    }
    return Next::take_step;
}
