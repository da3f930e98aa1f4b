// Reading MIDI files: timing, merging, and refusing every broken file.

#include "midi_writer.h"

#include "sbmidi/midi_song.h"

#include <gtest/gtest.h>

namespace {

using namespace music_test;

constexpr int rate = 1000;  // one frame a millisecond keeps the numbers readable

std::vector<std::tuple<std::int64_t, int, int>> timeline(const sbmidi::Song& song) {
    std::vector<std::tuple<std::int64_t, int, int>> out;
    for (const auto& e : song.events) out.emplace_back(e.frame, e.status, e.data1);
    return out;
}

TEST(MidiSong, DefaultTempoGivesHalfASecondABeat) {
    auto song = sbmidi::parse_song(held_chord(960), rate);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->length_frames, 1000);
    EXPECT_EQ(timeline(*song), (std::vector<std::tuple<std::int64_t, int, int>>{
                                   {0, 0xC0, 19}, {0, 0x90, 60}, {0, 0x90, 64}, {1000, 0x80, 60}, {1000, 0x80, 64}}));
    EXPECT_EQ(song->file_bytes, held_chord(960).size());
}

TEST(MidiSong, TempoChangesTimeWhatFollows) {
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
    Bytes file = chunk("MThd", {0, 0, 0, 1, 0xE7, 0x28});  // 25 frames of 40 ticks: 1000 ticks a second
    append(file, chunk("XFIH", {1, 2, 3}));                // unknown chunks are skipped
    append(file, body);
    auto song = sbmidi::parse_song(file, rate);
    ASSERT_TRUE(song);
    EXPECT_EQ(timeline(*song), (std::vector<std::tuple<std::int64_t, int, int>>{
                                   {0, 0xC3, 5}, {0, 0x93, 60}, {500, 0x93, 62}, {1000, 0xE3, 0}}));
    EXPECT_EQ(song->length_frames, 1000);
}

TEST(MidiSong, SongOfExactlyTheLimitIsRead) {
    Bytes file = held_chord(960);
    append(file, chunk("XPAD", Bytes(65535 - file.size() - 8, 0)));
    ASSERT_EQ(file.size(), 65535u);
    EXPECT_TRUE(sbmidi::parse_song(file, rate));
}

TEST(MidiSong, RefusesBrokenFiles) {
    Bytes good = held_chord(960);
    auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    Bytes oversized = good;
    append(oversized, chunk("XPAD", Bytes(65536 - good.size() - 8, 0)));
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes trailing = good;
    append(trailing, {'M', 'T'});
    Bytes five_byte_delta = chunk("MThd", {0, 0, 0, 1, 1, 0xE0});
    append(five_byte_delta, chunk("MTrk", {0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 100}));
    auto song_of = [](std::initializer_list<Event> events, std::uint16_t format = 0) {
        return midi_file(format, 480, {track(events)});
    };
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"header tag only", {'M', 'T', 'h', 'd'}},
        {"wrong tag", with(0, {'R', 'I', 'F', 'F'})},
        {"short header", with(4, {0, 0, 0, 5})},
        {"header longer than the file", with(4, {0x7F, 0, 0, 0})},
        {"format 2", with(8, {0, 2})},
        {"no tracks", with(10, {0, 0})},
        {"format 0 with two tracks", with(10, {0, 2})},
        {"fewer tracks than the header says", with(8, {0, 1, 0, 2})},
        {"division 0", with(12, {0, 0})},
        {"unknown time code", with(12, {0xE6, 10})},
        {"chunk longer than the file", with(18, {0, 0, 0x10, 0})},
        {"cut short", truncated},
        {"stray bytes after the last chunk", trailing},
        {"over the limit", oversized},
        {"data byte with the top bit", song_of({{0, {0x90, 0x80, 100}}, {960, {0x80, 60, 0}}})},
        {"running status with none before", song_of({{0, {60, 100}}, {960, {0x80, 60, 0}}})},
        {"system common message", song_of({{0, {0xF1, 0}}, {960, {0x80, 60, 0}}})},
        {"tempo of two bytes", song_of({{0, {0xFF, 0x51, 2, 1, 1}}, {960, {0x80, 60, 0}}})},
        {"tempo 0", song_of({{0, {0xFF, 0x51, 3, 0, 0, 0}}, {960, {0x80, 60, 0}}})},
        {"meta event past its track", song_of({{0, {0xFF, 0x01, 0x7F}}})},
        {"quantity of five bytes", five_byte_delta},
        {"too short to loop", held_chord(100)},
        {"over an hour", song_of({{0x0FFFFFFF, {0x80, 60, 0}}})},
        {"no events at all", song_of({})},
    };
    for (const auto& [what, file] : cases) EXPECT_FALSE(sbmidi::parse_song(file, rate)) << what;
}

}  // namespace
