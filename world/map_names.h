#pragma once
// The depth each map file lies at, and the names of the numbered levels;
// shared with the world checker.

#include <optional>
#include <string>
#include <string_view>

// 0 for the city, 1 for the four surface maps, 2 for levels 1 and 2 and the
// number itself from level 3 on; nothing for a name that is no map.
std::optional<int> depth_of(std::string_view map_name);
// "level" and the number, as the stairs of the numbered levels name it.
std::string level_name(int number);
