#pragma once
// A standard MIDI file checked byte by byte and turned into one list of
// channel events timed in sample frames, ready to be played in a loop.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sbmidi {

struct MidiEvent {
    std::int64_t frame;   // from the song's start
    std::uint8_t status;  // channel message 0x80-0xEF
    std::uint8_t data1;
    std::uint8_t data2;   // 0 for messages with one data byte
    bool operator==(const MidiEvent&) const = default;
};

struct Song {
    std::vector<MidiEvent> events;  // in playing order
    std::int64_t length_frames;     // where the loop starts again, at least 1
    std::size_t file_bytes;
};

// The song, or nothing when the file is not a sound MIDI file of at most
// 65535 bytes. Whatever follows the declared tracks is ignored; events the
// synthesizer would refuse are dropped. A very short song loops at its own
// length, a very long one (or one of division 0) holds where time runs out.
std::optional<Song> parse_song(std::span<const std::uint8_t> file, int sample_rate);

}  // namespace sbmidi
