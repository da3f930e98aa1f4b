#pragma once
// The game's name in large block letters, as the title shows it.

#include <array>
#include <string_view>

extern const std::array<std::string_view, 9> title_logo;
