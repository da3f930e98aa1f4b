/*
 * Finds the first stairs way that fits a place and works out the landing on a numbered level,
 * using just its arguments and the constant table.
 */
#include "world/stairs_table.h"

namespace {

bool fits(const StairsWay& way, const StairsPlace& at) {
    if (way.depth != untested) {
        const auto depth = static_cast<float>(way.depth);
        if (way.or_deeper ? at.depth < depth : at.depth != depth) {
            return false;
        }
    }
    if ((way.row != untested && way.row != at.row) || (way.col != untested && way.col != at.col)) {
        return false;
    }
    if ((way.tile != '\0' && way.tile != at.tile) || (!way.map.empty() && way.map != at.map)) {
        return false;
    }
    // Strictly above: for way 13 character level 6 passes, while level 5 falls through to way 14,
    // too_low.
    return way.above_level == untested || at.char_level > static_cast<float>(way.above_level);
}

}  // namespace

const StairsWay& find_stairs_way(const StairsPlace& place) {
    for (const StairsWay& way : stairs_ways) {
        // Order decides: depth 6 at row 2, column 2 fits ways 17 and 18 and takes 17.
        if (fits(way, place)) {
            return way;
        }
    }
    return stairs_ways.back();
}

std::pair<int, int> stairs_landing(bool went_down, std::pair<int, int> old_place,
                                   std::optional<std::pair<int, int>> last_up,
                                   std::optional<std::pair<int, int>> last_down, char tile_at_old_place) {
    if (went_down) {
        if (last_up) {
            return *last_up;
        }
        // last_down can be empty even on a "~", since last_cell_of looks no further than column
        // 64.
        if (tile_at_old_place == stairs_down && last_down) {
            return *last_down;
        }
        return old_place;
    }
    return last_down.value_or(old_place);
}
