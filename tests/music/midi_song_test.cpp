// Reading MIDI files: timing, merging, and refusing every broken file.

#include "midi_writer.h"

#include "sbmidi/midi_song.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

namespace {

using namespace music_test;

constexpr int rate = 1000;  // one frame a millisecond keeps the numbers readable

// Flattens a song into frame, status byte and first data byte, in the order the events are stored,
// so one comparison checks timing, merging and order together. The velocity is left out of the
// tuples.
std::vector<std::tuple<std::int64_t, int, int>> timeline(const sbmidi::Song& song) {
    std::vector<std::tuple<std::int64_t, int, int>> out;
    for (const auto& e : song.events) out.emplace_back(e.frame, e.status, e.data1);
    return out;
}

TEST(MidiSong, DefaultTempoGivesHalfASecondABeat) {
    // With no tempo event a beat lasts 500000 us. 960 ticks at 480 a beat are two beats, 1000 ms,
    // so the releases fall on frame 1000 and the song ends there too.
    auto song = sbmidi::parse_song(held_chord(960), rate);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->length_frames, 1000);
    EXPECT_EQ(timeline(*song), (std::vector<std::tuple<std::int64_t, int, int>>{
                                   {0, 0xC0, 19}, {0, 0x90, 60}, {0, 0x90, 64}, {1000, 0x80, 60}, {1000, 0x80, 64}}));
    EXPECT_EQ(song->file_bytes, held_chord(960).size());
}

TEST(MidiSong, TempoChangesTimeWhatFollows) {
    // The first 480 ticks run at 250000 us a beat and end at frame 250; the next 480 run at
    // 1000000 us and add 1000 frames, giving 1250. The second tempo stands at the same tick as the
    // release, which shows that a change never moves what came before it. Tempo events themselves
    // do not appear in the timeline.
    auto file = midi_file(0, 480, {track({{0, {0xFF, 0x51, 3, 0x03, 0xD0, 0x90}},  // 250000 us a beat
                                          {0, {0x90, 60, 100}},
                                          {480, {0x80, 60, 0}},
                                          {0, {0xFF, 0x51, 3, 0x0F, 0x42, 0x40}},  // 1000000 us a beat
                                          {480, {0x90, 62, 100}}})});
    auto song = sbmidi::parse_song(file, rate);
    ASSERT_TRUE(song);
    EXPECT_EQ(timeline(*song),
              (std::vector<std::tuple<std::int64_t, int, int>>{{0, 0x90, 60}, {250, 0x80, 60}, {1250, 0x90, 62}}));
    EXPECT_EQ(song->length_frames, 1250);
}

TEST(MidiSong, TracksAreMergedByTimeEarlierTracksFirst) {
    // The first track holds just a tempo, and the times of the other two follow from it: 480 ticks
    // are 500 frames, 240 are 250. At frame 500 a release from the second track meets a note from
    // the third, and the earlier track must come first.
    auto file = midi_file(1, 480, {track({{0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}}}),  // 500000, in the first track
                                   track({{0, {0x91, 50, 90}}, {480, {0x81, 50, 0}}}),
                                   track({{0, {0x92, 70, 90}}, {240, {0x82, 70, 0}}, {240, {0x92, 71, 90}}})});
    auto song = sbmidi::parse_song(file, rate);
    ASSERT_TRUE(song);
    EXPECT_EQ(timeline(*song), (std::vector<std::tuple<std::int64_t, int, int>>{
                                   {0, 0x91, 50}, {0, 0x92, 70}, {250, 0x82, 70}, {500, 0x81, 50}, {500, 0x92, 71}}));
}

TEST(MidiSong, ReadsRunningStatusTimeCodeAndSkipsWhatIsNotPlayed) {
    auto body = track({{0, {0xF0, 2, 0x7E, 0xF7}},            // system exclusive: skipped
                       {0, {0xFF, 0x03, 4, 'S', 'o', 'n', 'g'}},  // a track name: skipped
                       {0, {0xC3, 5}},
                       {0, {0x93, 60, 100}},
                       {500, {62, 100}},  // running status
                       {500, {0xE3, 0x00, 0x40}}},
                      false);  // no end-of-track: the chunk's end ends it
    // 0xE7 is -25 as a signed byte, which marks a time code division rather than ticks a beat.
    // Tempo plays no part then: 1000 ticks a second at 1000 frames a second make one tick one
    // frame, so the deltas of 500 land on frames 500 and 1000.
    Bytes file = chunk("MThd", {0, 0, 0, 1, 0xE7, 0x28});  // 25 frames of 40 ticks: 1000 ticks a second
    append(file, chunk("XFIH", {1, 2, 3}));                // unknown chunks are skipped
    append(file, body);
    auto song = sbmidi::parse_song(file, rate);
    ASSERT_TRUE(song);
    // The event written without a status byte comes out as 0x93, status and channel both carried
    // over from the note before it.
    EXPECT_EQ(timeline(*song), (std::vector<std::tuple<std::int64_t, int, int>>{
                                   {0, 0xC3, 5}, {0, 0x93, 60}, {500, 0x93, 62}, {1000, 0xE3, 0}}));
    EXPECT_EQ(song->length_frames, 1000);
}

TEST(MidiSong, SongOfExactlyTheLimitIsRead) {
    Bytes file = held_chord(960);
    // A chunk costs eight bytes beyond its body, four of tag and four of length. The chord file
    // has 46 bytes, so the padding body is 65535 - 46 - 8 = 65481 bytes. The tag is unknown to the
    // reader, so the padding changes nothing but the size.
    append(file, chunk("XPAD", Bytes(65535 - file.size() - 8, 0)));
    ASSERT_EQ(file.size(), 65535u);
    EXPECT_TRUE(sbmidi::parse_song(file, rate));
}

// Does the synthesizer's own file player take the file and start playing it?
bool synthesizer_player_accepts(const Bytes& file) {
    // Setting a log function returns the one it replaces, which is kept here and put back at the
    // end. Without this the broken files would fill the test output with the library's complaints.
    fluid_log_function_t quiet[] = {fluid_set_log_function(FLUID_ERR, nullptr, nullptr),
                                    fluid_set_log_function(FLUID_WARN, nullptr, nullptr)};
    fluid_settings_t* settings = new_fluid_settings();
    // Makes the player's clock follow the rendered samples, so the renders below move it on
    // without any waiting in real time. It has to be set before the player is made.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add_mem(player, file.data(), file.size());
    fluid_player_play(player);
    std::vector<float> left(4410), right(4410);
    // The player does its work while the synthesizer renders, so its status means little before
    // this. Three blocks of 4410 frames are 0.3 seconds at the library's default rate of 44100.
    for (int i = 0; i < 3; ++i) fluid_synth_write_float(synth, 4410, left.data(), 0, 1, right.data(), 0, 1);
    bool playing = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
    // The player uses the synthesizer and the synthesizer uses the settings, so they are deleted
    // in the reverse of the order they were made.
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    fluid_set_log_function(FLUID_ERR, quiet[0], nullptr);
    fluid_set_log_function(FLUID_WARN, quiet[1], nullptr);
    return playing;
}

// Files of every sort: each that the synthesizer's own player plays, the driver plays.
TEST(MidiSong, PlaysEveryFileTheSynthesizersOwnPlayerPlays) {
    Bytes good = held_chord(960);
    // Overwrites bytes of a copy in place, so lengths elsewhere in the file stay as they were.
    // Offsets in these files: 0 header tag, 4 header length, 8 format, 10 track count, 12
    // division, 14 track tag, 18 track length.
    auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    auto followed_by = [&](const Bytes& more) {
        Bytes b = good;
        append(b, more);
        return b;
    };
    auto song_of = [](std::initializer_list<Event> events, std::uint16_t format = 0) {
        return midi_file(format, 480, {track(events)});
    };
    Bytes two_tracks = midi_file(1, 480, {track({{0, {0x90, 60, 100}}, {960, {0x80, 60, 0}}}),
                                          track({{0, {0x91, 64, 100}}, {480, {0x81, 64, 0}}})});
    auto in_format = [&](std::uint8_t format) {
        Bytes b = two_tracks;
        // The format is a big-endian pair at offset 8, so its low byte is at 9.
        b[9] = format;
        return b;
    };
    Bytes after_the_end = chunk("MThd", {0, 0, 0, 1, 1, 0xE0});
    // The delta 0x87 0x40 is 7 * 128 + 64 = 960 ticks. The last byte, 0x99, lies inside the chunk
    // but behind its end-of-track event, and must not be read as an event.
    append(after_the_end, chunk("MTrk", {0x00, 0x90, 60, 100, 0x87, 0x40, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00, 0x99}));
    Bytes five_byte_delta = chunk("MThd", {0, 0, 0, 1, 1, 0xE0});
    // Four bytes of 0x80 and a 0x00 spell a delta of zero in five bytes, one more than a MIDI
    // quantity may have.
    append(five_byte_delta, chunk("MTrk", {0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 100}));
    Bytes unknown_chunk_first = chunk("MThd", {0, 0, 0, 1, 1, 0xE0});
    append(unknown_chunk_first, chunk("XFIH", {1, 2, 3}));
    append(unknown_chunk_first, track({{0, {0x90, 60, 100}}, {960, {0x80, 60, 0}}}));

    struct Case {
        const char* what;
        Bytes file;
        bool plays;
    };
    // Two pairs here are easily confused. A track length past the end of the file is accepted
    // while the events and the end-of-track are all there, but "cut short" loses the last three
    // bytes, leaving a delta with no event behind it. A chunk that stops cleanly between two
    // events needs no end-of-track.
    const Case cases[] = {
        {"a plain song", good, true},
        {"two stray bytes after the last chunk", followed_by({'M', 'T'}), true},
        {"a hundred stray bytes", followed_by(Bytes(100, 0x55)), true},
        {"a chunk header past the end", followed_by({'J', 'U', 'N', 'K', 0xFF, 0xFF, 0xFF, 0xFF}), true},
        {"a track more than the header says", followed_by(track({{0, {0x91, 64, 100}}})), true},
        {"format 0 with two tracks", in_format(0), true},
        {"format 2", in_format(2), true},
        {"no tracks", midi_file(0, 480, {}), true},
        {"no events at all", song_of({}), true},
        {"a tenth of a second", held_chord(100), true},
        {"one tick", held_chord(1), true},
        {"all at one instant", song_of({{0, {0x90, 60, 100}}}), true},
        {"over an hour", song_of({{0, {0x90, 60, 100}}, {0x0FFFFFFF, {0x80, 60, 0}}}), true},
        {"division 0", with(12, {0, 0}), true},
        {"tempo 0", song_of({{0, {0xFF, 0x51, 3, 0, 0, 0}}, {0, {0x90, 60, 100}}, {960, {0x80, 60, 0}}}), true},
        {"data byte with the top bit", song_of({{0, {0x90, 0x80, 100}}, {960, {0x80, 60, 0}}}), true},
        {"bytes after the end-of-track event", after_the_end, true},
        {"no end-of-track event", midi_file(0, 480, {track({{0, {0x90, 60, 100}}, {960, {0x80, 60, 0}}}, false)}),
         true},
        {"empty", {}, false},
        {"header tag only", {'M', 'T', 'h', 'd'}, false},
        {"wrong tag", with(0, {'R', 'I', 'F', 'F'}), false},
        {"short header", with(4, {0, 0, 0, 5}), false},
        {"header longer than the file", with(4, {0x7F, 0, 0, 0}), false},
        {"format 3", with(8, {0, 3}), false},
        {"fewer tracks than the header says", with(8, {0, 1, 0, 2}), false},
        {"unknown time code", with(12, {0xE6, 10}), false},
        {"last chunk longer than the file", with(18, {0, 0, 0x10, 0}), true},
        {"cut short", Bytes(good.begin(), good.end() - 3), false},
        {"running status with none before", song_of({{0, {60, 100}}, {960, {0x80, 60, 0}}}), false},
        {"system common message", song_of({{0, {0xF1, 0}}, {960, {0x80, 60, 0}}}), false},
        {"tempo of two bytes", song_of({{0, {0xFF, 0x51, 2, 1, 1}}, {960, {0x80, 60, 0}}}), false},
        {"meta event past its track", song_of({{0, {0xFF, 0x01, 0x7F}}}), false},
        {"quantity of five bytes", five_byte_delta, false},
        {"an unknown chunk before the track", unknown_chunk_first, true},
    };
    for (const auto& c : cases) {
        auto song = sbmidi::parse_song(c.file, rate);
        EXPECT_EQ(song.has_value(), c.plays) << c.what;
        // The demand runs one way: what the synthesizer's player plays must be read, but the
        // reader may accept more than that player does.
        if (synthesizer_player_accepts(c.file)) {
            EXPECT_TRUE(song) << c.what << ": the synthesizer's player plays it";
        }
        if (!song) continue;
        // Even a song with no events has a length of at least one frame, so a loop over it always
        // moves on. An event may lie on the last frame itself, as the chord's releases do.
        EXPECT_GE(song->length_frames, 1) << c.what;
        for (const auto& e : song->events) EXPECT_LE(e.frame, song->length_frames) << c.what;
    }
    // The players never hand over more than this.
    Bytes oversized = followed_by(chunk("XPAD", Bytes(65536 - good.size() - 8, 0)));
    EXPECT_FALSE(sbmidi::parse_song(oversized, rate));
}

TEST(MidiSong, StrayBytesAndRefusedEventsLeaveTheRestOfTheSong) {
    Bytes file = held_chord(960);
    // Taken as a chunk header, these six bytes and the "MT" that follows give a length of
    // 0x00094D54, far past the end. The second song behind them must add no events, yet file_bytes
    // still counts the whole buffer.
    append(file, {'M', 'T', 0, 0, 0, 9});
    append(file, held_chord(480));
    auto song = sbmidi::parse_song(file, rate);
    ASSERT_TRUE(song);
    EXPECT_EQ(timeline(*song), timeline(*sbmidi::parse_song(held_chord(960), rate)));
    EXPECT_EQ(song->file_bytes, file.size());

    // The note with data byte 0x80 is dropped, and that byte is not taken for a release status
    // either. The next note keeps its time and its own status.
    auto bad_note = sbmidi::parse_song(
        midi_file(0, 480, {track({{0, {0x90, 0x80, 100}}, {0, {0x90, 61, 100}}, {960, {0x80, 61, 0}}})}), rate);
    ASSERT_TRUE(bad_note);
    EXPECT_EQ(timeline(*bad_note),
              (std::vector<std::tuple<std::int64_t, int, int>>{{0, 0x90, 61}, {1000, 0x80, 61}}));
}

// A short song loops at its own length; one with everything at one instant
// loops no faster than its events can be sent at 2000 a second.
TEST(MidiSong, ShortSongsLoopAtTheirLengthWithinWhatCanBeSent) {
    // The length is the longer of the song's own time and the time needed to send its events. Here
    // 104 ms outweighs the 2.5 ms for five events; in the next line one tick is about 1 ms, so 2.5
    // ms wins and is rounded up to 3.
    EXPECT_EQ(sbmidi::parse_song(held_chord(100), rate)->length_frames, 104);  // 100/480 of half a second
    EXPECT_EQ(sbmidi::parse_song(held_chord(1), rate)->length_frames, 3);  // five events take 2.5 ms
    Bytes crowd_body;
    // Every delta is zero, so the song's own time is nothing and sending decides: 1000 events at
    // 2000 a second take 500 ms. The remainder keeps each note number within 0 to 127.
    for (int i = 0; i < 1000; ++i) append(crowd_body, {0x00, 0x90, static_cast<std::uint8_t>(i % 128), 100});
    Bytes crowd = chunk("MThd", {0, 0, 0, 1, 1, 0xE0});
    append(crowd, chunk("MTrk", crowd_body));
    auto song = sbmidi::parse_song(crowd, rate);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->events.size(), 1000u);
    EXPECT_EQ(song->length_frames, 500);
}

// With time that never runs on, the song holds its first sounds for ever.
TEST(MidiSong, DivisionZeroHoldsTheFirstInstant) {
    Bytes file = held_chord(960);
    file[12] = 0;
    file[13] = 0;
    auto song = sbmidi::parse_song(file, rate);
    ASSERT_TRUE(song);
    // The releases at tick 960 are never reached, so they are absent from the events as well.
    EXPECT_EQ(timeline(*song),
              (std::vector<std::tuple<std::int64_t, int, int>>{{0, 0xC0, 19}, {0, 0x90, 60}, {0, 0x90, 64}}));
    // A year is 31536000000 frames at this rate, too many for an int, so rate is widened before
    // the multiplication.
    EXPECT_GT(song->length_frames, std::int64_t{rate} * 3600 * 24 * 365);
}

}  // namespace
