#include "tools/world_check/stairs.h"

#include "tools/world_check/tiles.h"

const std::vector<FixedWay>& fixed_ways() {
    static const std::vector<FixedWay> ways{
        {1, 3, 26, "world1.map", true, "level1.map", 19, 62, false},
        {2, 19, 62, "level1.map", true, "world1.map", 3, 26, false},
        {2, 7, 2, "level1.map", false, "level2.map", 4, 2, false},
        {2, 4, 2, "level2.map", false, "level1.map", 7, 2, false},
        {1, 4, 59, "world2.map", false, "world4.map", 3, 14, false},
        {1, 3, 14, "world4.map", false, "world2.map", 4, 59, false},
        {1, 14, 10, "world2.map", false, "level3.map", 2, 10, false},
        {3, 2, 10, "level3.map", false, "world2.map", 14, 10, false},
        {3, 6, 61, "level3.map", false, "level4.map", 2, 2, false},
        {4, 2, 2, "level4.map", false, "level3.map", 6, 61, false},
        {1, 11, 45, "world4.map", false, "level5.map", 2, 2, true},
        {5, 2, 2, "level5.map", false, "world4.map", 11, 45, false},
        {5, 19, 57, "level5.map", false, "level6.map", 2, 2, false},
        {6, 2, 2, "level6.map", true, "level5.map", 19, 57, false},
    };
    return ways;
}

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

constexpr int deep_gate_depth = 7;
constexpr int numbered_from = 6;
constexpr std::pair<int, int> deep_gate{2, 63};

StairsWay onto_last(const World& world, const std::string& to, char tile, int row, int col) {
    StairsWay way{WayKind::moves, to, row, col};
    if (const WorldMap* target = world.find(to)) {
        if (auto last = last_in_map(*target, tile)) {
            way.row = last->first;
            way.col = last->second;
        }
    }
    return way;
}

StairsWay numbered_way(const World& world, const WorldMap& from, int row, int col) {
    const bool up = from.at(row, col) == '6';
    const int depth = from.depth + (up ? -1 : 1);
    const std::string to = level_name(depth);
    if (depth < numbered_from) {
        return StairsWay{WayKind::moves, to, row, col};
    }
    if (up) {
        return onto_last(world, to, '~', row, col);
    }
    const WorldMap* target = world.find(to);
    if (target && !last_in_map(*target, '6') && target->at(row, col) == '~') {
        return onto_last(world, to, '~', row, col);
    }
    return onto_last(world, to, '6', row, col);
}

}  // namespace

StairsWay stairs_way(const World& world, const WorldMap& from, int row, int col, bool high_enough) {
    const int depth = from.depth;
    if (depth == 1 && std::pair{row, col} == deep_gate && from.name == "world3.map") {
        return onto_last(world, level_name(deep_gate_depth), '6', row, col);
    }
    if (depth == deep_gate_depth && from.at(row, col) == '6') {
        return StairsWay{WayKind::moves, "world3.map", deep_gate.first, deep_gate.second};
    }
    for (const FixedWay& way : fixed_ways()) {
        if (way.depth != depth || way.row != row || way.col != col || (!way.any_map && way.map != from.name)) {
            continue;
        }
        if (way.needs_level && !high_enough) {
            return StairsWay{WayKind::too_low, {}, row, col};
        }
        return StairsWay{WayKind::moves, std::string(way.to), way.to_row, way.to_col};
    }
    if (depth >= numbered_from) {
        return numbered_way(world, from, row, col);
    }
    return StairsWay{};
}

namespace {

bool is_named(const WorldMap& map) { return map.depth < numbered_from || map.name == level_name(numbered_from); }

// Stairs of the named maps stand only where a way of the table starts.
bool is_way_start(const WorldMap& map, int row, int col) {
    if (map.name == "world3.map" && std::pair{row, col} == deep_gate) {
        return true;
    }
    for (const FixedWay& way : fixed_ways()) {
        if (way.map == map.name && way.row == row && way.col == col) {
            return true;
        }
    }
    // Level 6 goes down by the numbered rule; only its way up is fixed.
    return map.name == level_name(numbered_from) && map.at(row, col) == '~';
}

void check_landing(const World& world, const std::string& from, int row, int col, const StairsWay& way,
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
    for (const FixedWay& way : fixed_ways()) {
        const WorldMap* home = world.find(way.map);
        if (home && !contains(stairs_tiles, home->at(way.row, way.col))) {
            report.fault(std::string(way.map), way.row, way.col, "the stairs of the stairs table are missing");
        }
    }
    if (const WorldMap* w3 = world.find("world3.map"); w3 && !contains(stairs_tiles, w3->at(2, 63))) {
        report.fault("world3.map", 2, 63, "the stairs to the deep gate are missing");
    }
    for (const auto& [name, map] : world.maps) {
        for (int r = 1; r <= static_cast<int>(map.rows.size()); ++r) {
            for (int c = 1; c <= static_cast<int>(map.rows[static_cast<std::size_t>(r - 1)].size()); ++c) {
                const char tile = map.at(r, c);
                if (!contains(stairs_tiles, tile)) {
                    continue;
                }
                if (is_named(map) && !is_way_start(map, r, c)) {
                    report.fault(name, r, c, "stairs tile where the stairs table has no way");
                    continue;
                }
                if (!is_named(map) && tile == '~' && map.depth >= world.deepest_level) {
                    report.fault(name, r, c, "stairs down on the deepest level");
                    continue;
                }
                const StairsWay way = stairs_way(world, map, r, c, true);
                if (way.kind != WayKind::moves) {
                    report.fault(name, r, c, "these stairs are not open");
                    continue;
                }
                // Numbered ways land on the tile they scan for; fixed ways on the way back.
                const bool down_numbered = !is_named(map) && tile == '~';
                const bool up_numbered = !is_named(map) && tile == '6' && map.depth > deep_gate_depth;
                check_landing(world, name, r, c, way, down_numbered ? '6' : up_numbered ? '~' : '\0', report);
            }
        }
    }
}
