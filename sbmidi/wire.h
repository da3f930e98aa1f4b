#pragma once
// The messages the theme players and the driver exchange on the driver's socket.
//
// Every message is one request byte, the payload length as four bytes, least
// significant first, and the payload. A player sends a song and then asks for
// it to be played; the driver answers only the requests that ask something.

#include <array>
#include <cstddef>
#include <cstdint>

namespace sbmidi {

enum class Request : std::uint8_t {
    song = 4,        // payload: the bytes of a MIDI file (empty for none)
    play = 5,        // start the song last handed over, from its beginning
    watch_game = 6,  // payload: a game's process id; answer: 1 byte, 1 when watched
    status = 7,      // answer: 4 bytes, the size of the song now playing (0: silent)
};

inline constexpr std::size_t header_size = 5;

// The largest song file the players ever load.
inline constexpr std::uint32_t song_limit = 65535;

inline std::array<std::uint8_t, 4> little_endian(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

inline std::uint32_t from_little_endian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

inline std::array<std::uint8_t, header_size> header(Request r, std::uint32_t length) {
    auto n = little_endian(length);
    return {static_cast<std::uint8_t>(r), n[0], n[1], n[2], n[3]};
}

}  // namespace sbmidi
