// Any bytes as a song: read safely, and a song that is accepted can be
// played round and round (its events in order, within the loop).

#include "sbmidi/midi_song.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto song = sbmidi::parse_song({data, size}, 44100);
    if (!song) return 0;
    if (song->length_frames <= 0) std::abort();
    std::int64_t last = 0;
    for (const auto& e : song->events) {
        if (e.frame < last || e.frame > song->length_frames || e.status < 0x80 || e.status > 0xEF) std::abort();
        last = e.frame;
    }
    return 0;
}
