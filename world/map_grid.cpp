/*
 * Turns one-based rows and columns into characters of the map grid. When a single cell is read or
 * set, a bad row is fatal, while a column off the row reads as empty and is not written, so
 * callers may look beside the player at either edge. The text from cell is a view into the grid
 * and must not be kept across a map read.
 */
#include "world/map_grid.h"

#include <algorithm>

#include "console/fatal_error.h"
#include "game/rounding.h"

const std::string& map_row(const GameState& g, int row) {
    if (row < 0 || row >= static_cast<int>(g.map_grid.size())) {
        raise_fatal(fatal::subscript_out_of_range);
    }
    return g.map_grid[static_cast<std::size_t>(row)];
}

std::string_view cell(const GameState& g, int row, int column) {
    const std::string& text = map_row(g, row);
    if (column < 1 || static_cast<std::size_t>(column) > text.size()) {
        return {};
    }
    return std::string_view(text).substr(static_cast<std::size_t>(column - 1), 1);
}

void set_cell(GameState& g, int row, int column, char ch) {
    // Called for its range check alone; the result is const.
    map_row(g, row);
    std::string& text = g.map_grid[static_cast<std::size_t>(row)];
    if (column >= 1 && static_cast<std::size_t>(column) <= text.size()) {
        text[static_cast<std::size_t>(column - 1)] = ch;
    }
}

int player_map_row(const GameState& g) {
    const int row = round_to_int(g.player_row);
    // In the city, screen row 5 with view_top 21 is map row 5 - 1 + 21 = 25.
    return g.map_file == city_map ? row - 1 + round_to_int(g.view_top) : row;
}

std::string_view cell_under_player(const GameState& g) {
    return cell(g, player_map_row(g), round_to_int(g.player_col));
}

std::optional<std::pair<int, int>> last_cell_of(const GameState& g, char ch) {
    constexpr int scanned_rows = 20;
    constexpr int scanned_columns = 64;
    std::optional<std::pair<int, int>> last;
    for (int row = 1; row <= scanned_rows; ++row) {
        const std::string& text = g.map_grid[static_cast<std::size_t>(row)];
        const std::size_t columns = std::min<std::size_t>(text.size(), scanned_columns);
        for (std::size_t column = 0; column < columns; ++column) {
            if (text[column] == ch) {
                // Later finds overwrite earlier ones: with ch at (3, 10) and (3, 40) the result is
                // (3, 40).
                last = std::pair{row, static_cast<int>(column) + 1};
            }
        }
    }
    return last;
}

void put_player(GameState& g, std::pair<int, int> place) {
    // The map row goes straight into player_row, which fits maps that do not scroll.
    g.player_row = static_cast<float>(place.first);
    g.player_col = static_cast<float>(place.second);
}
