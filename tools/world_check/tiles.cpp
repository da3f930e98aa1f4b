/*
 * Classifies single map characters by set lookups, with '\0', the empty cell, counted as blocking
 * and as a member of no set.
 */
#include "tools/world_check/tiles.h"

#include "world/tile_table.h"

bool contains(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

bool is_blocking(char c) { return c == '\0' || block_position(std::string_view(&c, 1)) != 0; }

bool is_open_floor(char c, int depth) {
    if (c == '\0' || is_blocking(c) || contains(trigger_tiles, c) || contains(item_tiles, c) || c == 'M' ||
        c == line_break_tile || c == staff_mark || !glyph_of(c)) {
        return false;
    }
    // At depth 1 scenery that get would take still counts as open floor.
    return depth == 1 || !get_would_take(c);
}
