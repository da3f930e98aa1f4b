#pragma once
// Where each stairs tile leads: the fixed ways of the named maps, then the
// numbered levels with their landing on the last stairs tile.

#include <string>
#include <vector>

#include "tools/world_check/world.h"

struct FixedWay {
    int depth;
    int row;
    int col;
    std::string_view map;   // the map whose stairs these are
    bool any_map;           // the game tests no map file for this way
    std::string_view to;
    int to_row;
    int to_col;
    bool needs_level;       // only for a character above level 5
};

const std::vector<FixedWay>& fixed_ways();

enum class WayKind { moves, too_low, closed };

struct StairsWay {
    WayKind kind = WayKind::closed;
    std::string to;
    int row = 0;
    int col = 0;
};

// The way out of the stairs tile at (row, col) of a map read at its own depth.
StairsWay stairs_way(const World& world, const WorldMap& from, int row, int col, bool high_enough);

// The last match of a character scanning rows 1-20 and columns 1-64.
std::optional<std::pair<int, int>> last_in_map(const WorldMap& map, char tile);

// Every rule the stairs must keep.
void check_stairs(const World& world, Report& report);
