// The pieces of a theme program: the game's random numbers, the song table,
// the file name rule and the loader.

#include "temp_folder.h"

#include "console/random_numbers.h"
#include "players/song_file.h"
#include "players/themes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>

namespace {

TEST(RandomGenerator, StepsTheStateAsTheGameDoes) {
    // A new generator starts at state 327680. The unit value is the new 24-bit state over 2^24, so
    // it is at least 0 and below 1.
    RandomNumbers random;
    // (327680 * 214013 + 2531011) mod 2^24 = 1547971, worked out by hand.
    EXPECT_FLOAT_EQ(random.next_unit(), 1547971.0f / 16777216.0f);
    EXPECT_EQ(random.state(), 1547971u);
    random.next_unit();
    // The product is about 3.3e11, so the ull suffix is needed to keep it from overflowing 32 bits
    // before the remainder is taken.
    EXPECT_EQ(random.state(), (1547971ull * 214013 + 2531011) % 16777216);
}

TEST(RandomGenerator, ClockSeedFillsBits8To23AndKeepsTheLowByte) {
    RandomNumbers random;
    // The starting state has a low byte of zero; stepping once gives it a value whose survival can
    // be seen. Both seeds below must keep 0xC3, and the second must leave nothing of the first in
    // the bits above it.
    random.next_unit();  // state 1547971 = 0x179EC3: low byte 0xC3
    // 43200.0 is 0x40E5180000000000 as a double: 0x40E5 ^ 0x1800 = 0x58E5.
    random.seed(static_cast<double>(43200.0f));
    EXPECT_EQ(random.state(), 0x58E5C3u);
    // 0.5 is 0x3FE0000000000000: 0x3FE0 ^ 0x0000.
    random.seed(static_cast<double>(0.5f));
    EXPECT_EQ(random.state(), 0x3FE0C3u);
}

TEST(Themes, SceneThemesAlwaysPlayTheirOneSong) {
    const char* songs[] = {"country.mid", "dungeon.mid", "city.mid", "fort.mid", "bank.mid", "clerk.mid"};
    for (int theme = 2; theme <= 7; ++theme) {
        // The clock matters to theme 1 alone; these six must ignore it.
        for (float clock : {0.0f, 43200.5f, 86399.99f}) {
            EXPECT_EQ(players::theme_song(theme, clock), songs[theme - 2]) << theme;
        }
    }
}

TEST(Themes, TitleThemeFollowsTheSeededRoll) {
    for (float clock : {0.0f, 1.25f, 43200.0f, 61234.56f}) {
        RandomNumbers random;
        random.seed(static_cast<double>(clock));
        // Repeats the choice by hand with a fresh generator: the song depends on the clock alone,
        // so the same clock always gives the same song.
        bool first = random.next_unit() < 0.5f;
        EXPECT_EQ(players::theme_song(1, clock), first ? "ombrak.mid" : "ombrak2.mid") << clock;
    }
}

// The players are run at all times of day and again within seconds: over a
// whole day and over one busy minute, each title song comes about half the time.
TEST(Themes, TitleThemeChoosesEachSongAboutHalfTheTime) {
    // Counts in whole hundredths of a second, so the steps do not drift as repeated float
    // additions would.
    auto share_of_first = [](long from, long to, long step) {
        long first = 0, runs = 0;
        for (long hundredths = from; hundredths < to; hundredths += step, ++runs) {
            first += players::theme_song(1, static_cast<float>(hundredths) / 100.0f) == "ombrak.mid";
        }
        return static_cast<double>(first) / static_cast<double>(runs);
    };
    // The day has 8640000 hundredths, sampled at every 37th; the minute from noon gives 6000 runs,
    // hence the wider tolerance.
    EXPECT_NEAR(share_of_first(0, 8640000, 37), 0.5, 0.03);
    EXPECT_NEAR(share_of_first(4320000, 4326000, 1), 0.5, 0.05);
}

TEST(SongFile, NameWithoutDotGetsMidAppended) {
    // A dot anywhere, even at the end, leaves the name alone. The added ending is in capitals,
    // which matters where file names are case-sensitive.
    const std::pair<const char*, const char*> cases[] = {
        {"city", "city.MID"}, {"city.mid", "city.mid"}, {"a.b.c", "a.b.c"}, {"", ".MID"}, {"x.", "x."},
    };
    for (auto [name, file] : cases) EXPECT_EQ(players::song_file_name(name), file) << name;
}

// Songs are loaded by bare name, so each test makes the temporary folder the current one. That is
// a setting of the whole process; the destructor restores it before folder_ is destroyed.
class SongFileLoad : public ::testing::Test {
protected:
    SongFileLoad() : old_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
    ~SongFileLoad() override { std::filesystem::current_path(old_); }
    music_test::TempFolder folder_;
    std::filesystem::path old_;
};

TEST_F(SongFileLoad, LoadsTheWholeFileUpToTheLimit) {
    for (std::size_t size : {1u, 4096u, 65535u}) {
        std::vector<std::uint8_t> song(size);
        // Mixing in the high byte makes the 256-byte blocks differ: byte 0 is 0 but byte 256 is 1,
        // so a block loaded twice or out of place shows.
        for (std::size_t i = 0; i < size; ++i) song[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
        folder_.write("song.mid", song);
        EXPECT_EQ(players::load_song("song.mid"), song) << size;
    }
}

TEST_F(SongFileLoad, LoadsNothingAndLeavesFilesAsTheyWere) {
    folder_.write("empty.mid", {});
    // One byte over the limit gives nothing at all, not the first 65535 bytes.
    folder_.write("long.mid", std::vector<std::uint8_t>(65536, 1));
    std::filesystem::create_directory(folder_.path() / "folder.mid");
    auto before = folder_.listing();
    for (const char* name : {"missing.mid", "missing", "empty.mid", "long.mid", "folder.mid"}) {
        EXPECT_TRUE(players::load_song(name).empty()) << name;
    }
    EXPECT_EQ(folder_.listing(), before);
}

TEST_F(SongFileLoad, NameWithoutDotLoadsTheMidFile) {
    folder_.write("theme.MID", {9, 8, 7});
    EXPECT_EQ(players::load_song("theme"), (std::vector<std::uint8_t>{9, 8, 7}));
}

}  // namespace
