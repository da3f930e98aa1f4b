/*
 * Works out where one arrow key takes the player. The step checks go first and may refuse the key,
 * scroll the city or cross to another map; if they settle nothing, the dispatcher's tests may
 * still refuse it, and only then is the plain step taken. The first check that matches decides, so
 * moving one can change the result of those after it.
 */
#include "tools/world_check/movement.h"

#include "tools/world_check/tiles.h"
#include "world/tile_table.h"

// The city shows a window on its rows: screen row 9 with view 21 is map row 9 - 1 + 21 = 29.
int map_row(const WorldMap& map, Place at) { return map.is_city() ? at.row - 1 + at.view : at.row; }

namespace {

Step refused() { return Step{}; }
Step moved(Place to) { return Step{StepKind::moved, {}, to}; }
Step crossed(std::string map, Place to) { return Step{StepKind::crossed, std::move(map), to}; }

int position(const WorldMap& map, int row, int col) { return block_position(map.cell(row, col)); }

// The step checks that come before the dispatcher; nothing when they let the key through.
std::optional<Step> step_checks(const WorldMap& map, Place at, Key key) {
    const int r = at.row;
    const int c = at.col;
    const int m = map_row(map, at);
    const bool city = map.is_city();
    const std::string& name = map.name;
    // This comes before the scrolling test, so on screen row 1 of the city the up key does not
    // scroll either.
    if ((key == Key::up && r == 1 && name != "world2.map") || (key == Key::left && c == 2 && name != "world3.map")) {
        return refused();
    }
    if (key == Key::right && c > 70 && city && r != 9) {
        return refused();
    }
    if (key == Key::up && city && at.view > 1 && position(map, m - 1, c) == position(map, m, c)) {
        return moved(Place{r, c, at.view - 1});
    }
    // Scrolling keeps the screen row and moves the view: on row 14 with view 3, down gives view 4,
    // and map row 16 becomes 17. It needs equal block positions on both cells, and it settles the
    // key before the dispatcher's tests.
    if (key == Key::down && city && r > 13 && position(map, m + 1, c) == position(map, m, c)) {
        return moved(Place{r, c, at.view + 1});
    }
    // The locked-door test reads the screen row, not the map row.
    if ((key == Key::left && map.at(r, c - 1) == '9') || (c > 1 && key == Key::right && map.at(r, c + 1) == '9')) {
        return refused();
    }
    if (key == Key::left && c == 1 && name != "world3.map") {
        return refused();
    }
    if (key == Key::right && c == playable_columns && !city && name != "world1.map") {
        return refused();
    }
    if (key == Key::left && c == 15 && r == 9 && name == "world1.map") {
        return crossed(std::string(city_map), Place{9, 71, at.view});
    }
    // Only row 9 gets this far, since the check on columns past 70 refused the rest. The view is
    // carried over the gate both ways, while the crossings below set it back to 1.
    if (key == Key::right && c == 71 && city) {
        return crossed("world1.map", Place{9, 15, at.view});
    }
    if (key == Key::right && c == playable_columns && name == "world1.map") {
        return crossed("world3.map", Place{r, 2, 1});
    }
    if (key == Key::left && c == 2 && name == "world3.map") {
        return crossed("world1.map", Place{r, playable_columns, 1});
    }
    if (key == Key::down && r == map_rows && name == "world3.map") {
        return refused();
    }
    return std::nullopt;
}

bool refused_by_dispatcher(const WorldMap& map, Place at, Key key) {
    const int r = at.row;
    const int c = at.col;
    const int m = map_row(map, at);
    const auto hard = [&](int row, int col) { return contains(hard_blocks, map.at(row, col)); };
    switch (key) {
    case Key::up:
        // On world2 only hard blocks stop an upward step; the block position is not asked.
        return hard(m - 1, c) || (position(map, m - 1, c) != 0 && map.name != "world2.map");
    case Key::down:
        // On the last screen row the block position is not asked either, so only a hard block
        // below refuses the step.
        return hard(m + 1, c) || (position(map, m + 1, c) != 0 && r < map_rows);
    case Key::right:
        return hard(m, c + 1) || (c == playable_columns && !map.is_city()) || position(map, m, c + 1) != 0;
    case Key::left:
        return (c == 1 && map.name != "world3.map") || (c > 1 && (hard(m, c - 1) || position(map, m, c - 1) != 0));
    }
    return true;
}

// A target outside the map is told apart from a refused step, so a gap in the edge does not pass
// for a wall.
Step within_bounds(const WorldMap& map, Place to) {
    const int rows = static_cast<int>(map.rows.size());
    if (to.row < 1 || to.col < 1 || map_row(map, to) > rows || (!map.is_city() && to.row > map_rows)) {
        return Step{StepKind::off_map, {}, to};
    }
    return moved(to);
}

}  // namespace

Step take_key(const WorldMap& map, Place at, Key key) {
    if (auto checked = step_checks(map, at, key)) {
        return *checked;
    }
    if (refused_by_dispatcher(map, at, key)) {
        return refused();
    }
    const bool city = map.is_city();
    switch (key) {
    case Key::up:
        if (at.row == 1) {
            // Only world2 gets here: its north edge is world1's row 20.
            return crossed("world1.map", Place{map_rows, at.col, 1});
        }
        return within_bounds(map, Place{at.row - 1, at.col, at.view});
    case Key::down:
        if (at.row == map_rows && map.name == "world1.map") {
            return crossed("world2.map", Place{1, at.col, 1});
        }
        // Stepping down from screen row 20 turns the page: row 1 with view 21 is map row 21.
        if (city && at.row + 1 == map_rows + 1) {
            return within_bounds(map, Place{1, at.col, 21});
        }
        return within_bounds(map, Place{at.row + 1, at.col, at.view});
    case Key::right:
        return within_bounds(map, Place{at.row, at.col + 1, at.view});
    case Key::left:
        return within_bounds(map, Place{at.row, at.col - 1, at.view});
    }
    return refused();
}
