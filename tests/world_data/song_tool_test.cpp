/*
 * Checks the song tool from score text to MIDI bytes, and the sizes of the shipped songs. One
 * two-voice score is parsed for both the byte layout and the note list, so changing it affects
 * both tests. A table of broken scores checks the line and wording of each error. The last test
 * reads the real song files from the world folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/song/midi_file.h"

namespace {

// Reads a big-endian number, the byte order of MIDI files. The cast keeps bytes of 0x80 and above
// from being sign-extended, and at() throws when the read runs past the end.
unsigned be(const std::string& b, std::size_t at, int bytes) {
    unsigned v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = v << 8 | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
    }
    return v;
}

// Both voices must last equally long: four quarters played twice make 8, and so do two halves plus
// a whole.
constexpr const char* two_voices =
    "title Test\ntempo 120\nbeats 4\n"
    "voice lead program 73 channel 0\n[ c4:q d4 e4 f#4 | ]2  # two bars\n"
    "voice drums channel 9\nkick+hat:h snare:h | kick:w |\n";

TEST(SongTool, HeaderAndChunksCoverTheFile) {
    const Song song = parse_score(two_voices);
    EXPECT_EQ(song.length, 8 * ticks_per_quarter);
    // At 120 beats a minute a quarter lasts half a second, so 8 of them take 4 seconds.
    EXPECT_DOUBLE_EQ(song.seconds(), 4.0);
    const std::string midi = midi_bytes(song);
    ASSERT_GE(midi.size(), 14u);
    EXPECT_EQ(midi.substr(0, 4), "MThd");
    EXPECT_EQ(be(midi, 4, 4), 6u);
    EXPECT_EQ(be(midi, 8, 2), 1u);                  // format 1
    EXPECT_EQ(be(midi, 10, 2), 3u);                 // tempo track and two voices
    EXPECT_EQ(be(midi, 12, 2), static_cast<unsigned>(ticks_per_quarter));
    // The header is 4 bytes of tag, 4 of length and 6 of data, so the first track starts at 14.
    std::size_t at = 14;
    for (int track = 0; track < 3; ++track) {
        ASSERT_EQ(midi.substr(at, 4), "MTrk");
        // Skips the 8 bytes of tag and length plus the track's data; a wrong length makes the next
        // "MTrk" check fail.
        at += 8 + be(midi, at + 4, 4);
        // The explicit length 3 is needed because the end-of-track event contains a zero byte,
        // which would cut a plain C string short.
        EXPECT_EQ(midi.substr(at - 3, 3), std::string("\xff\x2f\x00", 3));  // each ends its track
    }
    EXPECT_EQ(at, midi.size());
}

TEST(SongTool, NotesPitchesAndChords) {
    const Song song = parse_score(two_voices);
    ASSERT_EQ(song.voices.size(), 2u);
    const auto& lead = song.voices[0].notes;
    ASSERT_EQ(lead.size(), 8u);
    EXPECT_EQ(lead[0].pitch, 60);  // c4 is middle C
    EXPECT_EQ(lead[3].pitch, 66);  // a sharp, not a comment
    EXPECT_EQ(lead[7].start, 7 * ticks_per_quarter);
    const auto& drums = song.voices[1].notes;
    // The chord kick+hat counts as two notes with the same start, followed by the snare and the
    // second kick.
    ASSERT_EQ(drums.size(), 4u);
    EXPECT_EQ(drums[0].pitch, 36);
    EXPECT_EQ(drums[1].pitch, 42);
    EXPECT_EQ(drums[1].start, 0);
}

struct BadScore {
    const char* name;
    const char* text;
    int line;
    const char* words;
};

void PrintTo(const BadScore& c, std::ostream* out) { *out << c.name; }

class BrokenScore : public testing::TestWithParam<BadScore> {};

TEST_P(BrokenScore, IsRefusedWithItsLine) {
    const BadScore& bad = GetParam();
    try {
        parse_score(bad.text);
        FAIL() << "accepted";
    } catch (const ScoreError& error) {
        EXPECT_EQ(error.line, bad.line);
        EXPECT_NE(error.message.find(bad.words), std::string::npos) << error.message;
    }
}

const BadScore bad_scores[] = {
    {"ShortBar", "beats 4\nvoice a\nc4:q d4 e4 |\n", 3, "bar 1"},
    {"UnequalVoices", "voice a\nc4:w\nvoice b\nc4:h\n", 0, "not as long"},
    {"UnknownNote", "voice a\nh4:q\n", 2, "unknown note"},
    {"UnknownLength", "voice a\nc4:x\n", 2, "unknown length"},
    {"OpenRepeat", "voice a\n[ c4:q\n", 1, "never closed"},
    {"StrayClose", "voice a\nc4:q ]2\n", 2, "closes no repeat"},
    {"MusicBeforeVoice", "c4:q\n", 1, "before the first voice"},
    {"BadChannel", "voice a channel 16\n", 1, "channel 16"},
    {"NoVoice", "tempo 90\n", 0, "no voice"},
    {"OutOfRange", "voice a\nc9+a9:q\n", 2, "unknown note"},
    {"RepeatsExplode", "voice a\n[ [ [ [ c4:s ]64 ]64 ]64 ]64\n", 2, "more notes"},
};

INSTANTIATE_TEST_SUITE_P(Scores, BrokenScore, testing::ValuesIn(bad_scores),
                         [](const testing::TestParamInfo<BadScore>& param) { return param.param.name; });

// Every theme player sizes its song buffer from bank.mid, so no song may be longer.
TEST(ShippedSongs, BankIsTheLongestAndAllFitAPlayer) {
    const std::filesystem::path world = OMBRAK_WORLD_DIR;
    // file_size throws when the file is absent, so a missing song fails the test too.
    const auto bank = std::filesystem::file_size(world / "bank.mid");
    for (const char* name : {"ombrak", "ombrak2", "country", "dungeon", "city", "city2", "city3", "fort", "clerk"}) {
        const auto size = std::filesystem::file_size(world / (std::string(name) + ".mid"));
        EXPECT_LE(size, bank) << name;
    }
    EXPECT_LE(bank, largest_song);
}

}  // namespace
