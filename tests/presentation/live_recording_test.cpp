// Live games recorded in a real terminal (tmux) and a real window (Xvfb,
// keys typed with xdotool), then replayed headless: the screen at every
// pause, the saved game and the exit status are those of the live game.
// Monsters, the fight and the mystery tile read the clock at moments set by
// the player's timing, so each run takes its own way; whichever it takes,
// the replay must take it too.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "frontends/headless/headless_backend.h"
#include "frontends/recording/recorded_play.h"
#include "tests/presentation/live_support.h"
#include "tests/presentation/tmux_pane.h"
#include "tests/support/errand_world.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Replay {
    std::string status;
    std::string screens;
    std::string errors;
};

class RecordedLive : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = errands_.world.folder() / "runs";
        errands_.fill_saves(live_saves());
        errands_.fill_saves(folder_ / "replay");
    }

    fs::path live_saves() const { return folder_ / "live"; }
    fs::path recording() const { return folder_ / "recording.keys"; }
    fs::path live_screens() const { return folder_ / "live-screens.txt"; }

    // The game with the recording and pause screens asked for, in the given way.
    std::string game_command(const std::string& way) const {
        return shell_quoted(OMBRAK_PROGRAM) + " " + way + " --no-music --data " +
               shell_quoted(errands_.world.folder().string()) + " --saves " + shell_quoted(live_saves().string()) +
               " --record " + shell_quoted(recording().string()) + " --screens " +
               shell_quoted(live_screens().string());
    }

    Replay replay() const {
        const fs::path run = folder_ / "replay";
        const std::string status = command_output(
            "cd " + shell_quoted(run.string()) + " && ASAN_OPTIONS=detect_leaks=0 " + shell_quoted(OMBRAK_PROGRAM) +
            " --headless " + shell_quoted(recording().string()) + " --data " +
            shell_quoted(errands_.world.folder().string()) + " --screens screens.txt > last.txt 2> errors.txt; echo $?");
        return {status, read_file(run / "screens.txt"), read_file(run / "errors.txt")};
    }

    // What both ways must show: the errands done, and the replay equal to the play.
    void expect_replay_equal(const std::string& live_status) const {
        const std::string played = read_file(live_screens());
        EXPECT_NE(played.find("'Thanks for your business...'"), std::string::npos) << "the shop";
        EXPECT_NE(played.find("You attack:"), std::string::npos) << "the fight";
        EXPECT_NE(played.find("Saving game...Done."), std::string::npos) << "the save";
        EXPECT_NE(read_file(recording()).find(" {up}\n"), std::string::npos) << "the step onto the mystery tile";
        const Replay again = replay();
        EXPECT_EQ(again.errors, "");
        EXPECT_EQ(again.status, live_status);
        EXPECT_EQ(again.screens, played);
        ASSERT_TRUE(fs::exists(live_saves() / "Hero.osv"));
        EXPECT_EQ(read_file(folder_ / "replay" / "Hero.osv"), read_file(live_saves() / "Hero.osv"));
        EXPECT_EQ(read_file(live_saves() / "last-game.keys"), read_file(recording())) << "kept in the saves folder too";
    }

    // Until no pause has begun for a while: what was typed has been played.
    bool quiet() const {
        std::uintmax_t size = 0;
        auto changed = std::chrono::steady_clock::now();
        return wait_until(
            [&] {
                const auto now = fs::file_size(live_screens());
                if (now != size) {
                    size = now;
                    changed = std::chrono::steady_clock::now();
                }
                return std::chrono::steady_clock::now() - changed >= 1500ms;
            },
            60s);
    }

    bool played(const std::string& text, std::chrono::milliseconds limit = 20s) const {
        return wait_until([&] { return read_file(live_screens()).find(text) != std::string::npos; }, limit);
    }

    ErrandWorld errands_;
    fs::path folder_;
};

// The command for a tmux pane: its exit status goes to "status" in the
// folder, and the pane stays open afterwards for its last screen to be read.
std::string noting_status(const fs::path& folder, const std::string& command) {
    return command + "; echo $? > " + shell_quoted((folder / "status").string()) + "; sleep 60";
}

}  // namespace

TEST_F(RecordedLive, ATerminalGameReplaysHeadlessExactly) {
    if (!tool_available("tmux")) {
        GTEST_SKIP() << "tmux is not installed (scripts/install-deps.sh installs it)";
    }
    Tmux tmux(folder_, noting_status(folder_, "ASAN_OPTIONS=detect_leaks=0 " + game_command("--terminal")));
    ASSERT_TRUE(tmux.shows("Are you playing a saved game <y/n>:"));
    tmux.keys("y");
    ASSERT_TRUE(tmux.shows("Enter your character's name:"));
    tmux.keys("H e r o Enter");
    ASSERT_TRUE(tmux.shows("Level: 1"));
    // The clerk: a bomb bought.
    tmux.keys("Left");
    ASSERT_TRUE(tmux.shows("Enter this shop? <y/n>:"));
    tmux.keys("y");
    ASSERT_TRUE(tmux.shows("(l)eave?':"));
    tmux.keys("b");
    ASSERT_TRUE(played("(l)eave?':b"));
    std::this_thread::sleep_for(800ms);
    tmux.keys("e");
    ASSERT_TRUE(played("'Thanks for your business...'"));
    std::this_thread::sleep_for(800ms);
    tmux.keys("l");
    ASSERT_TRUE(tmux.shows("Level: 1"));
    // The monster: fought until the fight is over.
    tmux.keys("Right");
    ASSERT_TRUE(tmux.shows("F)ight"));
    // A blow whenever the fight asks for one (its panel shows "F)ight"),
    // until the map is back. Each blow waits for the game to take it (the
    // panel cleared), however slowly a loaded machine plays the fight.
    const auto fight_asks = [&] { return tmux.screen().find("F)ight") != std::string::npos; };
    const auto map_back = [&] { return tmux.screen().find("Dm: 500") != std::string::npos; };
    for (int blow = 0; blow < 100 && !map_back(); ++blow) {
        ASSERT_TRUE(wait_until([&] { return fight_asks() || map_back(); }, 60s)) << tmux.screen();
        if (fight_asks()) {
            tmux.keys("f");
            ASSERT_TRUE(wait_until([&] { return !fight_asks(); }, 60s)) << tmux.screen();
        }
    }
    ASSERT_TRUE(tmux.shows("Dm: 500"));
    ASSERT_TRUE(quiet());
    tmux.keys("S");
    ASSERT_TRUE(played("Saving game...Done."));
    // The mystery tile rolls by the clock: any of its ends, then the game left.
    tmux.keys("Up");
    const fs::path status = folder_ / "status";
    for (int attempt = 0; attempt < 5 && !fs::exists(status); ++attempt) {
        std::this_thread::sleep_for(attempt == 0 ? 3s : 1s);
        const std::string screen = tmux.screen();
        if (screen.find("Play again?") != std::string::npos) {
            tmux.keys("n");
        } else if (screen.find("Hit any key") != std::string::npos) {
            tmux.keys("Enter");
        } else if (screen.find("Are you sure? <y/n>") != std::string::npos) {
            tmux.keys("y");
        } else {
            tmux.keys("S");
            std::this_thread::sleep_for(800ms);
            tmux.keys("x");
            if (tmux.shows("Are you sure? <y/n>", 5s)) {
                tmux.keys("y");
            }
        }
        wait_until([&] { return fs::exists(status); }, 5s);
    }
    ASSERT_TRUE(fs::exists(status)) << tmux.screen();
    // The shell makes the file before it writes the status into it.
    wait_until([&] { return read_file(status).ends_with('\n'); }, 5s);
    std::string live_status = read_file(status);
    expect_replay_equal(live_status);
}

TEST_F(RecordedLive, AWindowGameReplaysHeadlessExactly) {
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (!tool_available(tool)) {
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        }
    }
    VirtualDisplay display(1280, 1024);
    ASSERT_TRUE(display.ready()) << "Xvfb did not start";
    const auto xdotool = [&](const std::string& arguments) {
        command_output("DISPLAY=" + shell_quoted(display.name()) + " xdotool " + arguments + " 2>/dev/null");
    };
    ChildProcess game({"/bin/sh", "-c", "exec " + game_command("--window")}, {"ASAN_OPTIONS=detect_leaks=0", "DISPLAY=" + display.name()});
    const auto window = find_window(display.name(), "Ombrak", 20s);
    ASSERT_TRUE(window) << "no window appeared";
    xdotool("windowfocus --sync " + *window);
    // The window shows no text to wait for: each step waits for the pause
    // that the one before it ends with.
    xdotool("key y");
    ASSERT_TRUE(played("Are you playing a saved game <y/n>:y"));
    xdotool("type Hero");
    xdotool("key Return");
    ASSERT_TRUE(played("Loading game...Done."));
    std::this_thread::sleep_for(800ms);
    xdotool("key Left");
    std::this_thread::sleep_for(800ms);
    xdotool("key y");
    ASSERT_TRUE(played("Enter this shop? <y/n>:y"));
    ASSERT_TRUE(played("(l)eave?':\n"));
    std::this_thread::sleep_for(800ms);
    xdotool("key b");
    ASSERT_TRUE(played("(l)eave?':b"));
    std::this_thread::sleep_for(800ms);
    xdotool("key e");
    ASSERT_TRUE(played("'Thanks for your business...'"));
    std::this_thread::sleep_for(800ms);
    xdotool("key l");
    ASSERT_TRUE(played("'Very well, good day!'"));
    std::this_thread::sleep_for(800ms);
    xdotool("key Right");
    // A blow each time the fight waits for one: its timed pauses follow one
    // another, so a while with no new pause is the fight asking again.
    for (int blow = 0; blow < 100 && !played("You are victorious!", 0ms); ++blow) {
        ASSERT_TRUE(quiet());
        if (!played("You are victorious!", 0ms)) {
            xdotool("key f");
        }
    }
    ASSERT_TRUE(played("You are victorious!"));
    ASSERT_TRUE(quiet());  // the experience and the level, each with its pause
    xdotool("key S");
    ASSERT_TRUE(played("Saving game...Done."));
    std::this_thread::sleep_for(800ms);
    xdotool("key Up");
    std::this_thread::sleep_for(3s);
    // Closing the window ends the game wherever the tile sent it.
    ::kill(game.pid(), SIGTERM);
    const auto status = game.wait_for_exit(20s);
    ASSERT_TRUE(status);
    expect_replay_equal(std::to_string(*status) + "\n");
}

// Watching: the recorded game at its pace, held by Space, hurried by +,
// ended by Escape, and the player's saves left as they were.
TEST_F(RecordedLive, AWatchedRecordingPlaysAtItsPaceAndLeavesTheSavesAlone) {
    if (!tool_available("tmux")) {
        GTEST_SKIP() << "tmux is not installed (scripts/install-deps.sh installs it)";
    }
    std::string keys;
    for (int i = 0; i < errand_key_count; ++i) {
        keys += std::string(errand_keys[i]) + "{wait 0.5}";
    }
    const fs::path played = folder_ / "played";
    errands_.fill_saves(played);
    std::FILE* nowhere = std::fopen("/dev/null", "wb");
    HeadlessBackend headless(parse_key_script(keys), 43200, nowhere, nullptr);
    const int fd = ::open(recording().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int recorded_status =
        play_recorded(headless, Folders{errands_.world.folder(), played, errands_.world.folder()}, RecordingFiles({fd}));
    std::fclose(nowhere);
    const std::string saved_before = read_file(live_saves() / "Hero.osv");
    const std::string watch = "ASAN_OPTIONS=detect_leaks=0 " + shell_quoted(OMBRAK_PROGRAM) +
                              " --terminal --no-music --data " + shell_quoted(errands_.world.folder().string()) +
                              " --saves " + shell_quoted(live_saves().string()) + " --replay " +
                              shell_quoted(recording().string());
    const fs::path status = folder_ / "status";
    {
        Tmux tmux(folder_, noting_status(folder_, watch));
        ASSERT_TRUE(tmux.shows("Are you playing a saved game <y/n>:"));
        tmux.keys("Space");
        std::this_thread::sleep_for(300ms);
        const std::string held = tmux.screen();
        std::this_thread::sleep_for(1500ms);
        EXPECT_EQ(tmux.screen(), held) << "Space holds the replay";
        tmux.keys("Space");
        ASSERT_TRUE(tmux.shows("Loading game...Done.", 5s)) << "and lets it go on";
        tmux.keys("+ + + +");
        ASSERT_TRUE(wait_until([&] { return fs::exists(status); }, 60s)) << tmux.screen();
        EXPECT_EQ(read_file(status), std::to_string(recorded_status) + "\n");
    }
    EXPECT_EQ(read_file(live_saves() / "Hero.osv"), saved_before);
    EXPECT_FALSE(fs::exists(live_saves() / "last-game.keys")) << "watching is not recorded";

    fs::remove(status);
    Tmux tmux(folder_, noting_status(folder_, watch));
    ASSERT_TRUE(tmux.shows("Level: 1"));
    tmux.keys("Escape");
    ASSERT_TRUE(wait_until([&] { return fs::exists(status); }, 20s)) << tmux.screen();
    EXPECT_EQ(read_file(status), "0\n");
}
