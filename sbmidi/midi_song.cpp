#include "sbmidi/midi_song.h"

#include "sbmidi/wire.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sbmidi {

namespace {

// A loop lasts at least about one block of the synthesizer and at least as
// long as sending its events at 2000 a second takes, so that the shortest
// song, or one with all its notes at one instant, loops without a gap and
// without keeping a core busy.
constexpr double shortest_loop_seconds = 0.002;
constexpr double most_events_a_second = 2000.0;
// Later than this nothing is ever reached: the song holds what sounds then.
constexpr double never_seconds = 1e9;
constexpr std::uint32_t default_tempo = 500000;  // microseconds per quarter note

// One timed item of a track before the tempo map turns ticks into frames.
struct TrackItem {
    std::uint64_t tick;
    bool tempo_change;  // carries no event, only the tempo
    std::uint32_t tempo;
    MidiEvent event;
};

class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> b) : b_(b) {}
    bool at_end() const { return pos_ == b_.size(); }
    std::size_t left() const { return b_.size() - pos_; }
    std::optional<std::uint8_t> byte() {
        if (at_end()) return std::nullopt;
        return b_[pos_++];
    }
    std::optional<std::uint32_t> big_endian(int n) {
        if (left() < static_cast<std::size_t>(n)) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | b_[pos_++];
        return v;
    }
    // A variable-length quantity: at most four bytes, seven bits each.
    std::optional<std::uint32_t> quantity() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            auto c = byte();
            if (!c) return std::nullopt;
            v = v << 7 | (*c & 0x7Fu);
            if ((*c & 0x80) == 0) return v;
        }
        return std::nullopt;
    }
    std::optional<std::span<const std::uint8_t>> take(std::size_t n) {
        if (left() < n) return std::nullopt;
        auto s = b_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    bool tag(std::string_view t) {
        auto s = take(t.size());
        return s && std::equal(s->begin(), s->end(), t.begin());
    }

private:
    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

int data_bytes(std::uint8_t status) {
    std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Appends the track's items; its end tick goes to end. False for a broken track.
bool read_track(std::span<const std::uint8_t> chunk, std::vector<TrackItem>& items,
                std::uint64_t& end) {
    Bytes in(chunk);
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!in.at_end()) {
        auto delta = in.quantity();
        auto first = in.byte();
        if (!delta || !first) return false;
        tick += *delta;
        std::uint8_t status = *first;
        if (status == 0xFF) {
            running = 0;
            auto type = in.byte();
            auto length = in.quantity();
            if (!type || !length) return false;
            auto data = in.take(*length);
            if (!data) return false;
            if (*type == 0x2F) break;
            if (*type == 0x51) {
                if (data->size() != 3) return false;
                std::uint32_t tempo = std::uint32_t{(*data)[0]} << 16 | (*data)[1] << 8 | (*data)[2];
                items.push_back({tick, true, tempo, {}});
            }
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {  // system exclusive: not passed on
            running = 0;
            auto length = in.quantity();
            if (!length || !in.take(*length)) return false;
            continue;
        }
        if (status > 0xEF) return false;
        std::optional<std::uint8_t> d1;
        if (status < 0x80) {
            if (running == 0) return false;
            d1 = status;
            status = running;
        } else {
            running = status;
            d1 = in.byte();
        }
        std::optional<std::uint8_t> d2 = std::uint8_t{0};
        if (data_bytes(status) == 2) d2 = in.byte();
        if (!d1 || !d2) return false;
        // The synthesizer would refuse such an event, not the song.
        if (*d1 <= 0x7F && *d2 <= 0x7F) items.push_back({tick, false, 0, {0, status, *d1, *d2}});
    }
    end = std::max(end, tick);
    return true;
}

// Seconds per tick: from the tempo for a metrical division, fixed for a
// time-code one. A division of 0 makes every tick last for ever: what the
// song starts with sounds and nothing follows.
struct Clock {
    double ticks_per_quarter = 0;
    double ticks_per_second = 0;
    double seconds_per_tick(std::uint32_t tempo) const {
        if (ticks_per_second > 0) return 1.0 / ticks_per_second;
        if (ticks_per_quarter == 0) return never_seconds;
        return tempo / 1e6 / ticks_per_quarter;
    }
};

std::optional<Clock> clock_of(std::uint32_t division) {
    Clock c;
    if ((division & 0x8000) == 0) {
        c.ticks_per_quarter = division;
        return c;
    }
    int frames = 256 - static_cast<int>(division >> 8);
    int per_frame = static_cast<int>(division & 0xFF);
    if (per_frame == 0) return std::nullopt;
    if (frames == 29) {
        c.ticks_per_second = 29.97 * per_frame;
    } else if (frames == 24 || frames == 25 || frames == 30) {
        c.ticks_per_second = frames * per_frame;
    } else {
        return std::nullopt;
    }
    return c;
}

}  // namespace

std::optional<Song> parse_song(std::span<const std::uint8_t> file, int sample_rate) {
    if (file.size() > song_limit) return std::nullopt;
    Bytes in(file);
    if (!in.tag("MThd")) return std::nullopt;
    auto header_length = in.big_endian(4);
    auto format = in.big_endian(2);
    auto tracks = in.big_endian(2);
    auto division = in.big_endian(2);
    if (!header_length || !division || *header_length < 6 || !in.take(*header_length - 6)) {
        return std::nullopt;
    }
    // Format 2's tracks play side by side too, as the synthesizer's own player has them.
    if (*format > 2) return std::nullopt;
    auto clock = clock_of(*division);
    if (!clock) return std::nullopt;

    // The declared tracks, and nothing after the last of them: many files
    // carry bytes there.
    std::vector<TrackItem> items;
    std::uint64_t end_tick = 0;
    std::uint32_t found = 0;
    while (found < *tracks) {
        auto tag = in.take(4);
        auto length = in.big_endian(4);
        if (!tag || !length) return std::nullopt;
        // A chunk that claims more than the file holds ends with the file.
        auto chunk = in.take(std::min<std::size_t>(*length, in.left()));
        if (std::string_view(reinterpret_cast<const char*>(tag->data()), 4) != "MTrk") continue;
        ++found;
        if (!read_track(*chunk, items, end_tick)) return std::nullopt;
    }

    // Tracks play side by side: merge them by time, earlier tracks first.
    std::stable_sort(items.begin(), items.end(),
                     [](const TrackItem& a, const TrackItem& b) { return a.tick < b.tick; });

    Song song{{}, 0, file.size()};
    std::uint32_t tempo = default_tempo;
    std::uint64_t last_tick = 0;
    double seconds = 0;
    auto advance = [&](std::uint64_t tick) {
        if (tick > last_tick) seconds += static_cast<double>(tick - last_tick) * clock->seconds_per_tick(tempo);
        last_tick = tick;
        return seconds < never_seconds;
    };
    for (const TrackItem& item : items) {
        if (!advance(item.tick)) break;
        if (item.tempo_change) {
            tempo = item.tempo;
            continue;
        }
        MidiEvent e = item.event;
        e.frame = std::llround(seconds * sample_rate);
        song.events.push_back(e);
    }
    advance(end_tick);
    double shortest = std::max(shortest_loop_seconds, static_cast<double>(song.events.size()) / most_events_a_second);
    double loop_seconds = std::clamp(seconds, shortest, never_seconds);
    song.length_frames = std::max<std::int64_t>(1, std::llround(loop_seconds * sample_rate));
    return song;
}

}  // namespace sbmidi
