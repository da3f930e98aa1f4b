#pragma once
// Tiny MIDI files for the tests, written byte by byte.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace music_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes quantity(std::uint32_t v) {
    Bytes out{static_cast<std::uint8_t>(v & 0x7F)};
    while (v >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
    return out;
}

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

inline Bytes big_endian(std::uint32_t v, int n) {
    Bytes out;
    for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}

inline Bytes chunk(const char* tag, const Bytes& body) {
    Bytes out(tag, tag + 4);
    append(out, big_endian(static_cast<std::uint32_t>(body.size()), 4));
    append(out, body);
    return out;
}

// One track event: the delta time, then the event's bytes as given.
struct Event {
    std::uint32_t delta;
    Bytes bytes;
};

inline Bytes track(std::initializer_list<Event> events, bool end_of_track = true) {
    Bytes body;
    for (const Event& e : events) {
        append(body, quantity(e.delta));
        append(body, e.bytes);
    }
    if (end_of_track) append(body, {0x00, 0xFF, 0x2F, 0x00});
    return chunk("MTrk", body);
}

inline Bytes midi_file(std::uint16_t format, std::uint16_t division, std::initializer_list<Bytes> tracks) {
    Bytes header = big_endian(format, 2);
    append(header, big_endian(static_cast<std::uint32_t>(tracks.size()), 2));
    append(header, big_endian(division, 2));
    Bytes out = chunk("MThd", header);
    for (const Bytes& t : tracks) append(out, t);
    return out;
}

// A held chord of the given length at 120 beats a minute (480 ticks a beat):
// sound from the first frame to the last, across the loop point too. The
// organ by default; a low ocarina is nearly a sine, where any cut stands out.
inline Bytes held_chord(std::uint32_t ticks, std::uint8_t program = 19, std::uint8_t note = 60) {
    auto third = static_cast<std::uint8_t>(note + 4);
    return midi_file(0, 480, {track({{0, {0xC0, program}},
                                      {0, {0x90, note, 100}},
                                      {0, {0x90, third, 100}},
                                      {ticks, {0x80, note, 0}},
                                      {0, {0x80, third, 0}}})});
}
inline constexpr std::uint8_t ocarina = 79;

}  // namespace music_test
