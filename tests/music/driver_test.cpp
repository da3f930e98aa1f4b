// The resident driver as the game starts it: one per user, serving whatever
// comes, silent without a sound device, and gone when its games are.

#include "midi_writer.h"
#include "process.h"
#include "runtime_env.h"
#include "temp_folder.h"

#include "sbmidi/driver_connection.h"
#include "sbmidi/runtime_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using music_test::Bytes;
using music_test::append;

const std::filesystem::path bin_dir = MUSIC_BIN_DIR;
const std::filesystem::path sbmidi_program = bin_dir / "sbmidi";

// Gives each test its own runtime folder, where the driver keeps its socket, lock and log, and its
// own world folder, where the songs are. Tests start FakeGames, each with the sbmidi program, and
// then ask the driver itself what it plays.
class DriverTest : public ::testing::Test {
protected:
    DriverTest() : environment_(music_test::test_environment(runtime_.path())) {}
    ~DriverTest() override {
        // No driver of a failed test may linger.
        games_.clear();
        for (pid_t p : music_test::drivers_of(sbmidi_program, runtime_.path())) kill(p, SIGKILL);
    }

    music_test::FakeGame& start_game() {
        // The vector holds pointers, so the reference returned for a first game stays good when a
        // second one makes the vector grow. The game object lives until games_.clear() in the
        // destructor, even after end().
        games_.push_back(std::make_unique<music_test::FakeGame>(sbmidi_program, world_.path(), environment_));
        return *games_.back();
    }

    std::filesystem::path folder() const { return runtime_.path() / "ombrak"; }

    // The size of the song the driver plays; nothing when it does not answer.
    std::optional<std::uint32_t> status() {
        auto driver = sbmidi::DriverConnection::open(sbmidi::socket_path(folder()));
        // Nothing is not equal to 0: comparing status() with 0u passes only when a driver answered
        // and is silent, and fails when none is there.
        if (!driver.send(sbmidi::Request::status)) return std::nullopt;
        auto answer = driver.receive(4);
        if (!answer) return std::nullopt;
        return sbmidi::from_little_endian(answer->data());
    }

    void play_theme(int theme) {
        // The player runs to its end as a program of its own. It must exit with 0 even when its
        // song is missing or broken, as for themes 3 and 4 below.
        auto run = music_test::run_program(bin_dir / ("tune" + std::to_string(theme)), {}, world_.path(),
                                           environment_);
        EXPECT_EQ(run.exit_code, 0);
    }

    pid_t only_driver() {
        auto drivers = music_test::drivers_of(sbmidi_program, runtime_.path());
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(drivers.size(), 1u);
        return drivers.empty() ? -1 : drivers[0];
    }

    std::string log() const {
        std::ifstream in(folder() / "sbmidi.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Must stay above environment_: members are built in the order they are declared, and the
    // constructor makes environment_ from runtime_.path().
    music_test::RuntimeEnv runtime_;
    music_test::TempFolder world_;
    std::vector<std::string> environment_;
    std::vector<std::unique_ptr<music_test::FakeGame>> games_;
};

TEST_F(DriverTest, TwoStartedAtOnceLeaveOneThatServesBothGames) {
    auto& first = start_game();
    // Started before the first has reported, so that the two starts can overlap. Both report 0,
    // though only one driver is left.
    auto& second = start_game();
    EXPECT_EQ(first.driver_started(), 0);
    EXPECT_EQ(second.driver_started(), 0);
    pid_t driver = only_driver();
    std::ifstream lock(folder() / "sbmidi.lock");
    pid_t recorded = 0;
    lock >> recorded;
    EXPECT_EQ(recorded, driver);

    first.end();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(status(), 0u) << "the driver left while a game still ran";

    second.end();
    EXPECT_TRUE(music_test::wait_until_gone(driver, 20s));
    EXPECT_FALSE(std::filesystem::exists(sbmidi::socket_path(folder())));
}

TEST_F(DriverTest, ADriverStartedLaterJoinsTheRunningOne) {
    auto& first = start_game();
    ASSERT_EQ(first.driver_started(), 0);
    pid_t driver = only_driver();
    auto& second = start_game();
    EXPECT_EQ(second.driver_started(), 0);
    EXPECT_EQ(only_driver(), driver);
    first.end();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(status(), 0u);
    second.end();
    EXPECT_TRUE(music_test::wait_until_gone(driver, 20s));
}

TEST_F(DriverTest, PlaysWhatThePlayersHandOverAndSilenceForWhatCannotPlay) {
    Bytes country = music_test::held_chord(1920);
    world_.write("country.mid", country);
    world_.write("city.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0, 'j', 'u', 'n', 'k'});
    ASSERT_EQ(start_game().driver_started(), 0);

    play_theme(2);
    EXPECT_EQ(status(), country.size());
    play_theme(3);  // no dungeon.mid
    EXPECT_EQ(status(), 0u);
    // Country plays again first, so that the 0 after the broken song is a change and not left over
    // from the missing one.
    play_theme(2);
    play_theme(4);  // a broken song
    EXPECT_EQ(status(), 0u);
    play_theme(2);
    EXPECT_EQ(status(), country.size());

    // Without a sound device it said so once, and nothing else but the refused song.
    std::string text = log();
    // One line for the missing device and one for the broken city song. The absent dungeon.mid and
    // the three country songs add none.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("no audio device"), std::string::npos) << text;
}

// A large song still arriving when a later player has handed over a small
// one and asked for it must not replace it once it is whole.
TEST_F(DriverTest, TheLastPlayerToConnectIsTheOneHeard) {
    ASSERT_EQ(start_game().driver_started(), 0);
    Bytes large = music_test::held_chord(1920);
    // The padding makes the song long enough to be sent in two clear parts, and gives it a size
    // unlike the small one, which is how status tells them apart.
    append(large, music_test::chunk("XPAD", Bytes(40000, 0)));
    Bytes small = music_test::held_chord(960);
    auto request = [](sbmidi::Request r, const Bytes& payload = {}) {
        auto head = sbmidi::header(r, static_cast<std::uint32_t>(payload.size()));
        Bytes out(head.begin(), head.end());
        append(out, payload);
        return out;
    };
    auto connect_player = [&] {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        auto address = sbmidi::unix_address(sbmidi::socket_path(folder()));
        EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
        return fd;
    };
    auto say = [](int fd, const Bytes& bytes) {
        // MSG_NOSIGNAL turns a connection closed by the driver into a failed send; without it
        // SIGPIPE would end the test program.
        EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    };
    // The status answer comes once everything sent before it has been taken.
    auto playing = [](int fd) {
        std::uint8_t answer[4]{};
        EXPECT_EQ(recv(fd, answer, sizeof answer, MSG_WAITALL), 4);
        return sbmidi::from_little_endian(answer);
    };

    Bytes first_says = request(sbmidi::Request::song, large);
    append(first_says, request(sbmidi::Request::play));
    append(first_says, request(sbmidi::Request::status));
    // The play and status requests are the last few bytes, so the first half stops inside the
    // song.
    const auto half = static_cast<std::ptrdiff_t>(first_says.size() / 2);
    int first = connect_player();
    say(first, Bytes(first_says.begin(), first_says.begin() + half));

    int second = connect_player();
    Bytes second_says = request(sbmidi::Request::song, small);
    append(second_says, request(sbmidi::Request::play));
    append(second_says, request(sbmidi::Request::status));
    say(second, second_says);
    EXPECT_EQ(playing(second), small.size());

    say(first, Bytes(first_says.begin() + half, first_says.end()));
    // The large song is whole and its play request has been taken, yet the size is still that of
    // the small one: connecting later outranks finishing later.
    EXPECT_EQ(playing(first), small.size());
    close(first);
    close(second);
}

TEST_F(DriverTest, SurvivesGarbageOnItsSocket) {
    ASSERT_EQ(start_game().driver_started(), 0);
    pid_t driver = only_driver();
    const Bytes garbage[] = {
        {'G', 'E', 'T', ' ', '/'},
        {4, 0xFF, 0xFF, 0xFF, 0xFF},  // a song of four gigabytes
        {4, 10, 0, 0, 0, 1, 2},       // a song that never comes whole
        {6, 4, 0, 0, 0, 1, 0, 0, 0},  // watch process 1
        {6, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F},
        {5, 0, 0},
        {},
    };
    // Each piece has a connection of its own that closes at once, so an unfinished message ends
    // there. The empty one only connects and leaves.
    for (const Bytes& g : garbage) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        auto address = sbmidi::unix_address(sbmidi::socket_path(folder()));
        ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
        EXPECT_EQ(send(fd, g.data(), g.size(), MSG_NOSIGNAL), static_cast<ssize_t>(g.size()));
        close(fd);
    }
    // A crowd of connections that say nothing does not stop it either.
    std::vector<sbmidi::DriverConnection> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back(sbmidi::DriverConnection::open(sbmidi::socket_path(folder())));
    crowd.clear();
    std::this_thread::sleep_for(100ms);

    EXPECT_EQ(status(), 0u);
    // The same process as at the start, so it lived through this and was not started anew.
    EXPECT_EQ(only_driver(), driver);
}

TEST_F(DriverTest, EndsWhenItsGameEnds) {
    auto& game = start_game();
    ASSERT_EQ(game.driver_started(), 0);
    pid_t driver = only_driver();
    game.end();
    EXPECT_TRUE(music_test::wait_until_gone(driver, 20s));
}

// The private folder removed while a driver runs: the next game starts a
// second driver, and the first one, ending, leaves the second's socket alone.
TEST_F(DriverTest, ADriverEndingLeavesANewerDriversSocketAlone) {
    auto& first = start_game();
    ASSERT_EQ(first.driver_started(), 0);
    pid_t first_driver = only_driver();
    // This takes the lock and the socket away from the running driver, so the second start does
    // not find it.
    std::filesystem::remove_all(folder());
    auto& second = start_game();
    ASSERT_EQ(second.driver_started(), 0);
    ASSERT_EQ(music_test::drivers_of(sbmidi_program, runtime_.path()).size(), 2u);

    first.end();
    EXPECT_TRUE(music_test::wait_until_gone(first_driver, 20s));
    EXPECT_TRUE(std::filesystem::exists(sbmidi::socket_path(folder())));
    EXPECT_EQ(status(), 0u) << "the second game's driver is still heard";
    second.end();
}

TEST_F(DriverTest, RefusesAFolderOthersCanOpen) {
    ASSERT_EQ(mkdir(folder().c_str(), 0755), 0);
    // The umask can take bits away from the mode given to mkdir(), so chmod() sets exactly 0755.
    chmod(folder().c_str(), 0755);
    EXPECT_EQ(start_game().driver_started(), 1);
    EXPECT_TRUE(music_test::drivers_of(sbmidi_program, runtime_.path()).empty());
}

}  // namespace
