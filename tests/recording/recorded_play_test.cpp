// Play recorded through the recording backend, replayed by the program:
// every pause's screen, the saved game and the exit status come out the
// same; a recording of another world, a damaged one and an oversized one
// are refused; a cut one plays up to the cut and says so.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>

#include "frontends/headless/headless_backend.h"
#include "frontends/recording/recorded_play.h"
#include "frontends/run_game.h"
#include "tests/support/errand_world.h"
#include "tests/support/read_file.h"

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

struct Replay {
    int status = -1;
    std::string screens;  // every pause's
    std::string last_screen;
    std::string errors;
};

// The errands, with time passing between them as a player's would, now
// and then long enough for the recording to note the game standing idle.
std::string errands_with_waits() {
    std::string keys;
    for (int i = 0; i < errand_key_count; ++i) {
        keys += std::string(errand_keys[i]) + (i % 2 == 0 ? "{wait 0.347}" : "{wait 1.5}");
    }
    return keys;
}

struct RecordedPlay : ::testing::Test {
    ErrandWorld errands;
    fs::path folder = errands.world.folder() / "runs";

    void SetUp() override { fs::create_directories(folder); }

    // Plays the keys headless under the recording backend, as live play is
    // recorded; the status, with the recording and every pause's screen
    // left in the folder of the name.
    int record(const std::string& name, const std::string& keys, double clock) const {
        const fs::path run = folder / name;
        errands.fill_saves(run);
        std::FILE* screens = std::fopen((run / "screens.txt").c_str(), "wb");
        std::FILE* nowhere = std::fopen("/dev/null", "wb");
        HeadlessBackend live(parse_key_script(keys), clock, nowhere, screens);
        const int fd = ::open((run / "recording.keys").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int status = play_recorded(live, Folders{errands.world.folder(), run, errands.world.folder()},
                                         RecordingFiles({fd}));
        std::fclose(nowhere);
        std::fclose(screens);
        return status;
    }

    Replay replay(const fs::path& recording, const std::string& name) const {
        const fs::path run = folder / name;
        errands.fill_saves(run);
        const std::string command = "cd " + quoted(run) + " && ASAN_OPTIONS=detect_leaks=0 " + OMBRAK_PROGRAM +
                                    " --headless " + quoted(recording) + " --data " + quoted(errands.world.folder()) +
                                    " --screens screens.txt > last.txt 2> errors.txt";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(run / "screens.txt"),
                read_file(run / "last.txt"), read_file(run / "errors.txt")};
    }
};

}  // namespace

TEST_F(RecordedPlay, AReplayShowsEveryPauseAndWritesEverySaveAsThePlayDid) {
    for (const double clock : {43200.0, 50000.5, 61234.01}) {
        const std::string name = std::to_string(clock);
        const int status = record(name, errands_with_waits(), clock);
        const fs::path played = folder / name;
        const Replay replay = this->replay(played / "recording.keys", name + "-replay");
        EXPECT_EQ(replay.status, status) << clock << replay.errors;
        EXPECT_EQ(replay.errors, "") << clock;
        EXPECT_EQ(replay.screens, read_file(played / "screens.txt")) << clock;
        EXPECT_NE(replay.screens.find("The clerk says:"), std::string::npos) << clock;
        EXPECT_NE(replay.screens.find("Saving game...Done."), std::string::npos) << clock;
        EXPECT_NE(replay.screens.find("Hits: 5000 ( 5000 )"), std::string::npos) << clock;
        EXPECT_EQ(read_file(folder / (name + "-replay") / "Hero.osv"), read_file(played / "Hero.osv")) << clock;
        EXPECT_NE(read_file(played / "recording.keys").find("\nidle "), std::string::npos) << clock;
    }
}

// Cut while the game stood idle, a recording replays to the screen it stood at.
TEST_F(RecordedPlay, ARecordingCutWhileIdleReplaysToTheIdleScreen) {
    record("played", "yHero{enter}{wait 2}", 43200);
    const std::string whole = read_file(folder / "played" / "recording.keys");
    ASSERT_NE(whole.find("\nidle "), std::string::npos) << whole;
    const auto idle_end = whole.find('\n', whole.find("\nidle ") + 1) + 1;
    write_file(folder / "cut.keys", whole.substr(0, idle_end));
    const Replay replay = this->replay(folder / "cut.keys", "replay");
    EXPECT_EQ(replay.status, 2);
    EXPECT_NE(replay.errors.find("cut short"), std::string::npos) << replay.errors;
    EXPECT_NE(replay.last_screen.find("Level: 1"), std::string::npos) << "the map after the load's pause";
}

TEST_F(RecordedPlay, ARecordingOfAnotherWorldIsRefused) {
    record("played", errands_with_waits(), 43200);
    errands.world.write("config.omb", "999\r\n");
    const Replay replay = this->replay(folder / "played" / "recording.keys", "replay");
    EXPECT_EQ(replay.status, 2);
    EXPECT_NE(replay.errors.find("recording.keys: the recording was made on another world"), std::string::npos)
        << replay.errors;
    EXPECT_EQ(replay.screens, "") << "nothing is played";
}

TEST_F(RecordedPlay, ACutRecordingPlaysUpToTheCutAndSaysSo) {
    record("played", errands_with_waits(), 43200);
    const std::string whole = read_file(folder / "played" / "recording.keys");
    // Into the middle of the line of the first {right}: the fight's key.
    const auto cut_at = whole.find("{right}") + 3;
    write_file(folder / "cut.keys", whole.substr(0, cut_at));
    const Replay replay = this->replay(folder / "cut.keys", "replay");
    EXPECT_EQ(replay.status, 2);
    EXPECT_NE(replay.errors.find("cut.keys: the recording is cut short after step "), std::string::npos)
        << replay.errors;
    EXPECT_NE(replay.errors.find("; replayed up to the cut"), std::string::npos) << replay.errors;
    const std::string played = read_file(folder / "played" / "screens.txt");
    EXPECT_NE(replay.screens.find("'Thanks for your business...'"), std::string::npos) << "the shop came before the cut";
    EXPECT_EQ(played.substr(0, replay.screens.size()), replay.screens);
    EXPECT_EQ(replay.screens.find("You attack:"), std::string::npos) << "the fight came after it";
}

TEST_F(RecordedPlay, DamagedAndOversizedRecordingsAreRefusedBeforePlay) {
    record("played", errands_with_waits(), 43200);
    const std::string whole = read_file(folder / "played" / "recording.keys");
    const auto second_line = whole.find('\n') + 1;
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {whole.substr(0, second_line) + "12 0 {nothing}\n" + whole.substr(second_line), "line 2 is damaged"},
        {whole + std::string(16u * 1024 * 1024, '\n'), "larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        write_file(folder / "bad.keys", c.text);
        const Replay replay = this->replay(folder / "bad.keys", "replay");
        EXPECT_EQ(replay.status, 2) << c.error;
        EXPECT_NE(replay.errors.find(c.error), std::string::npos) << replay.errors;
        EXPECT_EQ(replay.screens, "") << c.error;
    }
}
