// tune<N>: hands theme N's song to the resident driver and ends. No
// arguments are read and nothing is printed; the exit code is always 0.

#include "console/clock_reading.h"
#include "frontends/play_clock.h"
#include "players/song_file.h"
#include "players/themes.h"
#include "sbmidi/driver_connection.h"

static_assert(OMBRAK_THEME >= 1 && OMBRAK_THEME <= players::theme_count);

int main() {
    auto song = players::load_song(players::theme_song(OMBRAK_THEME, clock_reading(PlayClock(std::nullopt).time_of_day())));
    // A song that could not be loaded is still sent, empty: the driver falls silent.
    sbmidi::hand_song_to_driver(song);
    return 0;
}
