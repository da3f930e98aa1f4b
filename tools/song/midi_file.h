#pragma once
// A General MIDI file (format 1) of a song: a tempo track, then one track per
// voice; every track ends at the song's end so the song loops without a gap.

#include <string>

#include "tools/song/score.h"

// The largest song the theme players load.
inline constexpr std::size_t largest_song = 65535;

std::string midi_bytes(const Song& song);
