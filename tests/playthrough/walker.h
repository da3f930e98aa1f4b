#pragma once
// Walking the live map of a running game by the step rules: where the player
// stands, and the first keys of the cheapest way to a goal (opening doors with
// keys, bombing traps and parting water on the way). Shared by the tools that
// play the game by a plan and by a player's habits.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "tools/world_check/movement.h"
#include "tools/world_check/world.h"

std::string key_of(Key key);
// The key as a key file writes it.
std::string key_text(const std::string& key);
Key opposite(Key key);

// Cells a walk never enters unless they are its goal.
bool acts(char ch);

WorldMap live_map(const GameState& g);
Place here(const GameState& g);
int current_map_row(const GameState& g);
char cell_here(const GameState& g);

// Where one arrow key moves the player on a map; nothing when it moves nobody.
struct Move {
    Place to;
    char cell = 0;
};
std::optional<Move> move_by(const WorldMap& map, Place at, Key key);

// The goal of a walk, by the map row, the column and the cell there.
using Goal = std::function<bool(int row, int col, char cell)>;
Goal cell_at(int row, int col);
Goal tile_is(char tile);

// The keys that begin the cheapest way to the nearest goal: an action (a bomb's
// "u" ","; an "o" or a "z") or one move. Nothing when no goal can be reached.
std::optional<std::vector<std::string>> first_keys(const GameState& g, const Goal& goal);
