// The theme programs as the game runs them, with a listener in the driver's place.

#include "midi_writer.h"
#include "process.h"
#include "runtime_env.h"
#include "temp_folder.h"
#include "test_listener.h"

#include "sbmidi/runtime_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

using music_test::Bytes;

namespace {

const std::filesystem::path bin_dir = MUSIC_BIN_DIR;

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Members are built in the order they are declared, and that order matters: listener_ needs the
// path from folder_, and environment_ needs runtime_. The listener is therefore in place before a
// test starts a player.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest()
        : folder_(*sbmidi::driver_folder(true)),
          listener_(sbmidi::socket_path(folder_)),
          environment_(music_test::test_environment(runtime_.path())) {}

    // Every song of the table, each with bytes of its own.
    void ship_all_songs() {
        // Each file contains its own name, so the payload that arrives tells which file the player
        // opened.
        for (const char* name : {"ombrak.mid", "ombrak2.mid", "country.mid", "dungeon.mid", "city.mid", "fort.mid",
                                 "bank.mid", "clerk.mid", "city2.mid", "city3.mid"}) {
            world_.write(name, bytes_of(std::string("MThd song ") + name));
        }
    }

    // Runs tune<theme> in the world folder and checks what every run must do:
    // exit code 0, nothing printed, no file made, changed or removed.
    music_test::TestListener::Received run_player(int theme) {
        // Both listings are taken before the run and compared after it has ended, so a file the
        // player made and left behind, in the world folder or the runtime folder, is noticed.
        auto world_before = world_.listing();
        auto runtime_before = music_test::TempFolder::listing_of(runtime_.path());
        auto run = music_test::run_program(bin_dir / ("tune" + std::to_string(theme)), {}, world_.path(),
                                           environment_);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(world_.listing(), world_before);
        EXPECT_EQ(music_test::TempFolder::listing_of(runtime_.path()), runtime_before);
        auto got = listener_.take();
        // An ASSERT cannot be used in a function that returns a value, so the failure is added by
        // hand and an empty result returned. The callers then fail on its message count.
        if (!got) {
            ADD_FAILURE() << "tune" << theme << " sent nothing";
            return {};
        }
        return *got;
    }

    // The exchange the driver must see: the song, then play.
    static void expect_song_then_play(const music_test::TestListener::Received& got, const Bytes& song) {
        EXPECT_TRUE(got.well_formed);
        // Must stop here on a wrong count, since the lines below index the messages. It leaves
        // just this helper, not the test that called it.
        ASSERT_EQ(got.messages.size(), 2u);
        EXPECT_EQ(got.messages[0].request, sbmidi::Request::song);
        EXPECT_EQ(got.messages[0].payload, song);
        EXPECT_EQ(got.messages[1].request, sbmidi::Request::play);
    }

    music_test::RuntimeEnv runtime_;
    music_test::TempFolder world_;
    std::filesystem::path folder_;
    music_test::TestListener listener_;
    std::vector<std::string> environment_;
};

TEST_F(PlayerTest, EachSceneThemeHandsOverItsSongThenPlays) {
    ship_all_songs();
    const std::pair<int, const char*> themes[] = {
        {2, "country.mid"}, {3, "dungeon.mid"}, {4, "city.mid"},
        {5, "fort.mid"},    {6, "bank.mid"},    {7, "clerk.mid"},
    };
    for (auto [theme, song] : themes) {
        SCOPED_TRACE(song);
        expect_song_then_play(run_player(theme), bytes_of(std::string("MThd song ") + song));
    }
}

TEST_F(PlayerTest, TitleThemeHandsOverOneOfItsTwoSongs) {
    ship_all_songs();
    // The choice follows the time of day, so either song is right in each run and the test does
    // not ask that both turn up.
    for (int run = 0; run < 10; ++run) {
        auto got = run_player(1);
        ASSERT_EQ(got.messages.size(), 2u);
        const Bytes& song = got.messages[0].payload;
        EXPECT_TRUE(song == bytes_of("MThd song ombrak.mid") || song == bytes_of("MThd song ombrak2.mid"));
        EXPECT_EQ(got.messages[1].request, sbmidi::Request::play);
    }
}

TEST_F(PlayerTest, SongThatCannotBeLoadedIsSentEmptyAndOneAtTheLimitWhole) {
    struct Case {
        const char* what;
        // No value and zero are different cases: without a value nothing is written, with zero an
        // empty file is.
        std::optional<std::size_t> file_size;  // nothing: no file
        bool sent_whole;
        // Opening a FIFO for reading normally waits for a writer, so this case shows that the
        // player still ends when none comes.
        bool fifo = false;  // a FIFO with no writer in place of the file
    };
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"a FIFO", std::nullopt, false, true},
        {"empty", 0, false},
        {"one byte over the limit", 65536, false},
        {"at the limit", 65535, true},
        {"small", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left. A leftover file would make mkfifo fail, and writing
        // the next song into a leftover FIFO would block. Nothing there to remove is no error.
        std::filesystem::remove(world_.path() / "country.mid");
        Bytes song;
        if (c.file_size) {
            song.resize(*c.file_size);
            for (std::size_t i = 0; i < song.size(); ++i) song[i] = static_cast<std::uint8_t>(i * 7 + 3);
            world_.write("country.mid", song);
        }
        if (c.fifo) {
            ASSERT_EQ(mkfifo((world_.path() / "country.mid").c_str(), 0600), 0);
        }
        // A song that cannot be loaded still gets its message, with no payload, and play still
        // follows it.
        expect_song_then_play(run_player(2), c.sent_whole ? song : Bytes{});
    }
}

TEST_F(PlayerTest, MessagesOnTheWireAreExactlyTheseBytes) {
    world_.write("dungeon.mid", {0xA1, 0xB2, 0xC3});
    // A message is a request byte, a four-byte length with the low byte first, then the payload.
    // Song is request 4 with length 3 here; play is request 5 with length 0 and no payload.
    EXPECT_EQ(run_player(3).bytes, (Bytes{4, 3, 0, 0, 0, 0xA1, 0xB2, 0xC3, 5, 0, 0, 0, 0}));
}

TEST_F(PlayerTest, WithNoDriverListeningPlayerEndsQuietly) {
    ship_all_songs();
    listener_.stop();  // the socket file stays, as after a driver crashed
    // First the socket file exists but nobody accepts on it, then the file is gone too. Either way
    // the player must end by itself within the 20 seconds given, with exit code 0 and no output.
    for (bool socket_left : {true, false}) {
        if (!socket_left) std::filesystem::remove(sbmidi::socket_path(folder_));
        auto run = music_test::run_program(bin_dir / "tune2", {}, world_.path(), environment_,
                                           std::chrono::seconds(20));
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.output, "");
    }
}

TEST_F(PlayerTest, PlayerTalksToNoSocketInAFolderOthersCanOpen) {
    ship_all_songs();
    // Mode 0755 lets group and others read and enter the folder. The listener still runs and the
    // socket is still there, so the folder's mode is the one thing that can keep the player from
    // sending.
    chmod(folder_.c_str(), 0755);
    auto run = music_test::run_program(bin_dir / "tune2", {}, world_.path(), environment_);
    EXPECT_EQ(run.exit_code, 0);
    // The program has already ended, so a short wait is enough to show that nothing arrived.
    EXPECT_FALSE(listener_.take(std::chrono::milliseconds(200)));
}

}  // namespace
