#pragma once
// Where each stairs tile of a world leads, by the game's own stairs table.

#include <optional>
#include <string>
#include <utility>

#include "tools/world_check/report.h"
#include "tools/world_check/world.h"

enum class WayKind { moves, too_low, closed };

struct StairsExit {
    WayKind kind = WayKind::closed;
    std::string to;
    int row = 0;
    int col = 0;
};

// The way out of the stairs tile at (row, col) of a map read at its own depth.
StairsExit stairs_way(const World& world, const WorldMap& from, int row, int col, bool high_enough);

// The last match of a character scanning rows 1-20 and columns 1-64.
std::optional<std::pair<int, int>> last_in_map(const WorldMap& map, char tile);

// Every rule the stairs must keep.
void check_stairs(const World& world, Report& report);
