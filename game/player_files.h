#pragma once
// The player's own files are named after the character: the name as typed
// (code page 437) written as UTF-8, the way the system shows file names. The
// console's file services keep every such name inside the player folder.

#include <string>
#include <string_view>

#include "game/game_state.h"

// For example "René" and ".osv" give "René.osv" in UTF-8.
std::string player_file_name(const GameState& g, std::string_view extension);
