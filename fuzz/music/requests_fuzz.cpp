// Whatever arrives on the driver's socket, in whatever pieces: the reader
// never fails, never holds more than one request, and a song it passes on is
// read safely too.

#include "sbmidi/midi_song.h"
#include "sbmidi/request_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses how the stream is cut into pieces.
    std::size_t piece = data[0] % 17 + 1;
    std::span<const std::uint8_t> stream(data + 1, size - 1);
    sbmidi::RequestReader reader;
    std::vector<sbmidi::Message> messages;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        if (!reader.feed(stream.subspan(at, std::min(piece, stream.size() - at)), messages)) break;
    }
    for (const auto& m : messages) {
        if (m.payload.size() > sbmidi::song_limit) std::abort();
        if (m.request == sbmidi::Request::song) (void)sbmidi::parse_song(m.payload, 44100);
    }
    return 0;
}
