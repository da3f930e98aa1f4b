#pragma once
// Which song file each theme program plays.

#include <string_view>

namespace players {

inline constexpr int theme_count = 7;

// The song of theme 1-7. The title theme rolls one of its two songs, with
// equal odds, from a generator seeded with the clock.
std::string_view theme_song(int theme, float clock_seconds);

}  // namespace players
