#pragma once
// sbmidi --render SONG.mid OUT.wav: one pass of a song's loop into a WAV
// file, as the driver plays it round and round, as fast as the machine goes.

#include <filesystem>

namespace sbmidi {

// Exit code: 0 when written, 1 (with a message on standard error) otherwise.
int render_song(const std::filesystem::path& song, const std::filesystem::path& wav);

}  // namespace sbmidi
