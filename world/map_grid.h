#pragma once
// Cells of the current map, by map row and column (both from 1).

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/game_state.h"

// A whole row; a row number outside the grid is a fatal error.
const std::string& map_row(const GameState& g, int row);
// The character at (row, column) as a text of one, or empty past the row's end.
std::string_view cell(const GameState& g, int row, int column);
void set_cell(GameState& g, int row, int column, char ch);
// The map row the player stands on: the city scrolls, the other maps do not.
int player_map_row(const GameState& g);
std::string_view cell_under_player(const GameState& g);
// The last cell holding ch, scanning rows 1-20 top to bottom and in each row
// columns 1-64 left to right: where stairs and teleporters land.
std::optional<std::pair<int, int>> last_cell_of(const GameState& g, char ch);
// The player onto a map row and column.
void put_player(GameState& g, std::pair<int, int> place);

inline constexpr std::string_view city_map = "city.map";
