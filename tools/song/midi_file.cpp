/*
 * Turns a parsed song into a format 1 MIDI file: a header, a track with title, tempo and metre,
 * then one track per voice. Events are gathered in a Track at absolute ticks and in any order;
 * chunk() sorts them and writes the gaps between them. All tracks end at song.length, so they loop
 * together.
 */
#include "tools/song/midi_file.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace {

// Channels count from 0 here, so this is General MIDI's channel 10, the percussion channel.
constexpr int drum_channel = 9;
constexpr int drum_hit = 60;  // ticks a drum note is held

void put16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>((value >> 8) & 0xff));
    out.push_back(static_cast<char>(value & 0xff));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value >> 16);
    put16(out, value & 0xffff);
}

// Collects seven bits at a time, lowest first, then writes them in reverse with the top bit set on
// all but the last byte. 200 becomes 81 48 in hex.
void put_varlen(std::string& out, std::uint32_t value) {
    char bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<char>(value & 0x7f);
        value >>= 7;
    } while (value > 0);
    while (n > 1) {
        out.push_back(static_cast<char>(bytes[--n] | 0x80));
    }
    out.push_back(bytes[0]);
}

struct Event {
    int time;
    // 0 is for note-offs and meta events, 1 for a channel's setup and 2 for note-ons, so a note at
    // tick 0 already has its program, volume and pan.
    int order;  // note-offs before note-ons at the same moment
    std::string bytes;
};

class Track {
public:
    void add(int time, int order, std::string bytes) { events_.push_back(Event{time, order, std::move(bytes)}); }

    void meta(int time, int type, const std::string& data) {
        std::string bytes{'\xff', static_cast<char>(type)};
        put_varlen(bytes, static_cast<std::uint32_t>(data.size()));
        add(time, 0, bytes + data);
    }

    std::string chunk(int end) {
        // Stable, so events equal in both time and order keep the order in which they were added.
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            return std::tie(a.time, a.order) < std::tie(b.time, b.order);
        });
        std::string body;
        int now = 0;
        for (const Event& e : events_) {
            put_varlen(body, static_cast<std::uint32_t>(e.time - now));
            body += e.bytes;
            now = e.time;
        }
        // The end must not lie before the last event, or the unsigned gap would wrap to a huge
        // value.
        put_varlen(body, static_cast<std::uint32_t>(end - now));
        body += std::string("\xff\x2f\x00", 3);
        std::string out = "MTrk";
        put32(out, static_cast<std::uint32_t>(body.size()));
        return out + body;
    }

private:
    std::vector<Event> events_;
};

std::string channel_event(int status, int channel, int a, int b) {
    return std::string{static_cast<char>(status | channel), static_cast<char>(a), static_cast<char>(b)};
}

std::string tempo_track(const Song& song) {
    Track track;
    track.meta(0, 0x03, song.title);
    // Microseconds per quarter note, written in three bytes: 120 beats a minute gives 500000. A
    // tempo below 4 would not fit.
    const auto micros = static_cast<std::uint32_t>(60000000 / song.tempo);
    track.meta(0, 0x51, std::string{static_cast<char>(micros >> 16), static_cast<char>((micros >> 8) & 0xff),
                                    static_cast<char>(micros & 0xff)});
    const int beats = song.beats > 0 ? song.beats : 4;
    track.meta(0, 0x58, std::string{static_cast<char>(beats), 2, 24, 8});
    return track.chunk(song.length);
}

std::string voice_track(const Voice& voice, int end) {
    Track track;
    track.meta(0, 0x03, voice.name);
    const int ch = voice.channel;
    if (ch != drum_channel) {
        track.add(0, 1, std::string{static_cast<char>(0xc0 | ch), static_cast<char>(voice.program)});
    }
    track.add(0, 1, channel_event(0xb0, ch, 7, 100));
    track.add(0, 1, channel_event(0xb0, ch, 10, voice.pan));
    // A 480-tick note is held for 450 ticks; one shorter than 16 keeps its full length.
    for (const Note& note : voice.notes) {
        // A short gap before the next note keeps repeated notes distinct.
        const int held = ch == drum_channel ? std::min(drum_hit, note.length) : note.length - note.length / 16;
        // A note-on with velocity 0 means note-off in MIDI, so the velocity is at least 1.
        track.add(note.start, 2, channel_event(0x90, ch, note.pitch, std::max(1, note.velocity)));
        // With a hold of 0 ticks the note-off would sort before its own note-on and leave the note
        // sounding.
        track.add(note.start + std::max(1, held), 0, channel_event(0x80, ch, note.pitch, 64));
    }
    return track.chunk(end);
}

}  // namespace

std::string midi_bytes(const Song& song) {
    std::string out = "MThd";
    put32(out, 6);
    put16(out, 1);
    // The extra one counts the tempo track.
    put16(out, static_cast<unsigned>(song.voices.size() + 1));
    put16(out, ticks_per_quarter);
    out += tempo_track(song);
    for (const Voice& voice : song.voices) {
        out += voice_track(voice, song.length);
    }
    return out;
}
