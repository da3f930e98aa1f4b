#pragma once
// One arrow key from one place, by the step checks and the dispatcher's step
// tests in their order, for a player standing on a cell that blocks nothing
// (the search reports any way onto a blocking cell as a fault of its own).

#include <string>

#include "tools/world_check/world.h"

enum class Key { up, down, right, left };
inline constexpr Key all_keys[] = {Key::up, Key::down, Key::right, Key::left};

// Screen row and column and the first map row on screen (1 outside the city).
struct Place {
    int row = 0;
    int col = 0;
    int view = 1;
    auto operator<=>(const Place&) const = default;
};

enum class StepKind { refused, moved, crossed, off_map };

struct Step {
    StepKind kind = StepKind::refused;
    std::string map;  // the map read next, for a crossing
    Place to;
};

// The map row under a place.
int map_row(const WorldMap& map, Place at);

Step take_key(const WorldMap& map, Place at, Key key);
