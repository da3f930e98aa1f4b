#include "saves/loaded_game_checks.h"

#include <cmath>

#include "console/fatal_error.h"
#include "items/pack_checks.h"
#include "world/map_grid.h"
#include "world/map_names.h"

namespace {

constexpr int shown_rows = 20;
constexpr int tallest_map_rows = 58;  // the city's
constexpr int playable_columns = 64;  // every map but the city
constexpr int screen_columns = 80;

bool whole_within(float value, int low, int high) {
    return value == std::floor(value) && value >= static_cast<float>(low) && value <= static_cast<float>(high);
}

}  // namespace

void check_position(const GameState& loaded) {
    const int last_column = loaded.map_file == city_map ? screen_columns : playable_columns;
    if (!whole_within(loaded.player_row, 1, shown_rows) || !whole_within(loaded.player_col, 1, last_column)) {
        raise_fatal(fatal::illegal_function_call);
    }
}

// The view moves only by whole rows and always spans twenty; outside the city
// it may still be scrolled when the city was left that way.
void check_view(const GameState& loaded) {
    if (!whole_within(loaded.view_top, 1, tallest_map_rows - shown_rows + 1) ||
        loaded.view_bottom != loaded.view_top + static_cast<float>(shown_rows - 1)) {
        raise_fatal(fatal::subscript_out_of_range);
    }
}

void check_map_and_depth(const GameState& loaded) {
    const auto depth = depth_of(loaded.map_file);
    if (!depth || static_cast<float>(*depth) != loaded.depth) {
        raise_fatal("No way leads to the saved map at that depth");
    }
}

void check_loaded_game(const GameState& loaded) {
    check_item_states(loaded);
    check_item_counts(loaded);
    check_map_and_depth(loaded);
    check_position(loaded);
    check_view(loaded);
}
