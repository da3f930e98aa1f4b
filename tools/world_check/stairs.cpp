/*
 * Works out where a stairs tile leads and checks that the stairs table and the maps agree.
 * stairs_way picks the table's way for a cell and turns it into an exit: a fixed place, the last
 * up tile of a map, or the next numbered level up or down. The search moves by these exits, and
 * check_stairs tests the same ones, so both see the same landings. check_stairs goes from table to
 * maps first and then from maps to table.
 */
#include "tools/world_check/stairs.h"

#include "tools/world_check/tiles.h"
#include "world/stairs_table.h"

// Later matches overwrite earlier ones, so the highest row number wins, then the rightmost column:
// tiles at (3, 40) and (9, 5) give (9, 5). Empty when the scan meets no such tile.
std::optional<std::pair<int, int>> last_in_map(const WorldMap& map, char tile) {
    std::optional<std::pair<int, int>> last;
    for (int r = 1; r <= map_rows; ++r) {
        for (int c = 1; c <= playable_columns; ++c) {
            if (map.at(r, c) == tile) {
                last = std::pair{r, c};
            }
        }
    }
    return last;
}

namespace {

constexpr int numbered_from = 6;
// Level 7's "6" is a fixed way back to the surface; deeper ones are numbered.
constexpr int deep_gate_depth = 7;
// stairs_way turns its yes or no about the player's level into one of these two numbers for the
// table lookup.
constexpr float high_level = 6;
constexpr float low_level = 1;

// The map a way that tests no map file starts from: where the way back leads.
std::string_view home_of(const StairsWay& way) {
    if (!way.map.empty()) {
        return way.map;
    }
    // The way back ends on the cell where this way starts, so its target depth, row and column
    // must all match; the map it names is then this way's home.
    for (const StairsWay& back : stairs_ways) {
        if (back.end == StairsEnd::to_place && back.to_depth == way.depth && back.to_row == way.row &&
            back.to_col == way.col) {
            return back.to;
        }
    }
    return {};
}

// Other ways fix no cell, so there is no tile to look for on a map.
bool starts_at_a_place(const StairsWay& way) {
    return way.row != untested && (way.end == StairsEnd::to_place || way.end == StairsEnd::onto_last_up);
}

StairsExit onto_last(const World& world, std::string_view to, char tile, int row, int col) {
    // The starting row and column stay when the tile is not found. A missing map still gives an
    // exit that moves, so check_landing can name it.
    StairsExit exit{WayKind::moves, std::string(to), row, col};
    if (const WorldMap* target = world.find(to)) {
        if (auto last = last_in_map(*target, tile)) {
            exit.row = last->first;
            exit.col = last->second;
        }
    }
    return exit;
}

StairsExit numbered_way(const World& world, const WorldMap& from, int row, int col) {
    const bool up = from.at(row, col) == stairs_up;
    const int depth = from.depth + (up ? -1 : 1);
    StairsExit exit{WayKind::moves, level_name(depth), row, col};
    const WorldMap* target = world.find(exit.to);
    // An up tile on depth 8 gives 7 and goes on to the landing rule; a depth below 6, or a level
    // that does not exist, keeps the row and column it started from.
    if (depth < numbered_from || !target) {
        return exit;
    }
    const auto [to_row, to_col] = stairs_landing(!up, {row, col}, last_in_map(*target, stairs_up),
                                                 last_in_map(*target, stairs_down), target->at(row, col));
    exit.row = to_row;
    exit.col = to_col;
    return exit;
}

}  // namespace

StairsExit stairs_way(const World& world, const WorldMap& from, int row, int col, bool high_enough) {
    const StairsWay& way = find_stairs_way(StairsPlace{static_cast<float>(from.depth), row, col, from.at(row, col),
                                                       from.name, high_enough ? high_level : low_level});
    switch (way.end) {
    case StairsEnd::to_place:
        return StairsExit{WayKind::moves, std::string(way.to), way.to_row, way.to_col};
    case StairsEnd::onto_last_up:
        return onto_last(world, way.to, stairs_up, row, col);
    case StairsEnd::numbered:
        return numbered_way(world, from, row, col);
    case StairsEnd::too_low:
        return StairsExit{WayKind::too_low, {}, row, col};
    case StairsEnd::closed:
        break;
    }
    return StairsExit{};
}

namespace {

// Level 6 counts as named although numbered_from is 6, so its stairs are held to the table as
// well.
bool is_named(const WorldMap& map) { return map.depth < numbered_from || map.name == level_name(numbered_from); }

// Stairs of the named maps stand only where a way of the table starts.
bool is_way_start(const WorldMap& map, int row, int col) {
    for (const StairsWay& way : stairs_ways) {
        if (starts_at_a_place(way) && home_of(way) == map.name && way.row == row && way.col == col) {
            return true;
        }
    }
    // Level 6 goes down by the numbered rule; only its way up is fixed.
    return map.name == level_name(numbered_from) && map.at(row, col) == stairs_down;
}

// A wanted tile of '\0' accepts any stairs tile; otherwise the landing must be exactly that tile.
void check_landing(const World& world, const std::string& from, int row, int col, const StairsExit& way,
                   char wanted, Report& report) {
    const WorldMap* target = world.find(way.to);
    if (!target) {
        report.fault(from, row, col, "stairs lead to " + way.to + ", which does not exist");
        return;
    }
    const char landing = target->at(way.row, way.col);
    if (wanted != '\0' ? landing != wanted : !contains(stairs_tiles, landing)) {
        report.fault(from, row, col,
                     "stairs land on " + way.to + " row " + std::to_string(way.row) + " column " +
                         std::to_string(way.col) + ", which is no stairs tile to go back by");
    }
}

}  // namespace

void check_stairs(const World& world, Report& report) {
    for (const StairsWay& way : stairs_ways) {
        if (!starts_at_a_place(way)) {
            continue;
        }
        const std::string_view home_name = home_of(way);
        const WorldMap* home = world.find(home_name);
        if (home && !contains(stairs_tiles, home->at(way.row, way.col))) {
            report.fault(std::string(home_name), way.row, way.col, "the stairs of the stairs table are missing");
        }
    }
    for (const auto& [name, map] : world.maps) {
        for (int r = 1; r <= static_cast<int>(map.rows.size()); ++r) {
            // Runs over the row's full length, not just playable_columns, so stairs outside the
            // columns last_in_map scans are checked too.
            for (int c = 1; c <= static_cast<int>(map.rows[static_cast<std::size_t>(r - 1)].size()); ++c) {
                const char tile = map.at(r, c);
                if (!contains(stairs_tiles, tile)) {
                    continue;
                }
                if (is_named(map) && !is_way_start(map, r, c)) {
                    report.fault(name, r, c, "stairs tile where the stairs table has no way");
                    continue;
                }
                // Tested before the exit is worked out, so the cell gets this fault and not a
                // second one about its landing.
                if (!is_named(map) && tile == stairs_down && map.depth >= world.deepest_level) {
                    report.fault(name, r, c, "stairs down on the deepest level");
                    continue;
                }
                // Asked as a high-level player, so a way that turns back only low levels is not
                // reported as shut.
                const StairsExit way = stairs_way(world, map, r, c, true);
                if (way.kind != WayKind::moves) {
                    report.fault(name, r, c, "these stairs are not open");
                    continue;
                }
                // Numbered ways land on the tile they scan for; fixed ways on the way back.
                const bool down_numbered = !is_named(map) && tile == stairs_down;
                // An up tile on depth 8 must land on '~', while one on depth 7 may land on any
                // stairs tile.
                const bool up_numbered = !is_named(map) && tile == stairs_up && map.depth > deep_gate_depth;
                check_landing(world, name, r, c, way, down_numbered ? '6' : up_numbered ? '~' : '\0', report);
            }
        }
    }
}
