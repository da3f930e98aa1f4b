#pragma once
// What the checker needs to know of each map character beyond its look.

#include <string_view>

#include "items/item_table.h"
#include "town/shop_doors.h"

// Cells that act when the player stands on them.
inline constexpr std::string_view trigger_tiles = "x?<>l6~n-uy";
inline constexpr std::string_view stairs_tiles = "6~";
inline constexpr std::string_view teleporter_tiles = "<>";
// Item symbols as they lie on a map (a bomb lies as "j").
inline constexpr std::string_view item_tiles = "!#$&()+/;\\`imotvwj{";
// Refused by the dispatcher before any other test, whatever the player stands on.
inline constexpr std::string_view hard_blocks = "458";
// The staff's answer: drawn as nothing, so it may only stand past the playable columns.
inline constexpr char staff_mark = 'Y';

bool contains(std::string_view set, char c);
bool is_blocking(char c);  // in the blocking set, or the empty cell '\0'
// A cell that is no item, no trigger and blocks nothing: safe to stand on and leave
// at this depth (below the surface get would take most scenery).
bool is_open_floor(char c, int depth);
