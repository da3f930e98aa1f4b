#pragma once
// The player's own files are named after the character. The console's file
// services keep every such name inside the player folder.

#include <string>
#include <string_view>

#include "game/game_state.h"

inline std::string player_file_name(const GameState& g, std::string_view extension) {
    return g.player_name + std::string(extension);
}
