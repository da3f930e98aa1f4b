#include "players/themes.h"

#include "console/random_numbers.h"

#include <array>
#include <cmath>

namespace players {

namespace {

constexpr std::array<std::string_view, 2> title_songs = {"ombrak.mid", "ombrak2.mid"};

// Themes 2 to 7: overworld, dungeon, city, doctor, bank, clerk's shop. The
// city's two other songs were never chosen by the game, so neither are they here.
constexpr std::array<std::string_view, theme_count - 1> scene_songs = {
    "country.mid", "dungeon.mid", "city.mid", "fort.mid", "bank.mid", "clerk.mid",
};

}  // namespace

std::string_view theme_song(int theme, float clock_seconds) {
    if (theme != 1) return scene_songs.at(static_cast<std::size_t>(theme - 2));
    // The game's own generator, seeded from the clock as the game seeds it.
    RandomNumbers random;
    random.seed(static_cast<double>(clock_seconds));
    auto k = static_cast<std::size_t>(std::floor(random.next_unit() * 2.0f));
    return title_songs[k];
}

}  // namespace players
