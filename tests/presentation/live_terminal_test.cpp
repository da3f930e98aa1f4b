// The game in a real terminal under tmux: the screens exactly as the console
// holds them, keys as the console's codes, a clear message while the
// terminal is too small, pictures as large as the terminal allows, and the
// terminal given back on every way out.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "console/screen_text.h"
#include "tests/presentation/live_support.h"
#include "tests/presentation/pause_walk.h"
#include "tests/presentation/tmux_pane.h"
#include "tests/support/fixture_world.h"

namespace {

using namespace std::chrono_literals;

// capture-pane's lines, trailing blanks removed.
std::vector<std::string> lines_of(const std::string& text, std::size_t count = 25) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    lines.resize(count);
    return lines;
}

struct CellBox {
    int column = 0, row = 0, columns = 0, rows = 0;
    bool operator==(const CellBox&) const = default;
};

// The bounding box of the cells shown on this 24-bit background, read from
// capture-pane's escape sequences.
CellBox cells_on_background(const std::string& capture, const std::string& rgb) {
    const std::string wanted = "48;2;" + rgb;
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    std::istringstream lines(capture);
    int row = 0;
    for (std::string line; std::getline(lines, line); ++row) {
        bool on = false;
        int column = 0;
        for (std::size_t at = 0; at < line.size();) {
            if (line[at] == '\x1b') {
                const std::size_t end = line.find('m', at);
                const std::string parameters = ";" + line.substr(at + 2, end - at - 2) + ";";
                if (parameters.find(";48;") != std::string::npos || parameters.find(";49;") != std::string::npos ||
                    parameters == ";0;" || parameters == ";;") {
                    on = parameters.find(";" + wanted + ";") != std::string::npos;
                }
                at = end + 1;
                continue;
            }
            if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80) {  // a character's first byte
                if (on) {
                    left = std::min(left, column);
                    right = std::max(right, column);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
                ++column;
            }
            ++at;
        }
    }
    return right < 0 ? CellBox{} : CellBox{left, top, right - left + 1, bottom - top + 1};
}

struct ProcessTimes {
    char state = '?';
    long ticks = 0;  // processor time, user and system
};

ProcessTimes times_of(pid_t pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    const auto name_end = stat.rfind(')');
    if (name_end == std::string::npos) {
        return {};
    }
    std::istringstream fields(stat.substr(name_end + 2));
    ProcessTimes times;
    fields >> times.state;
    std::string skipped;
    for (int field = 4; field <= 13; ++field) {
        fields >> skipped;
    }
    long user = 0, system = 0;
    fields >> user >> system;
    times.ticks = user + system;
    return times;
}

class LiveTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tool_available("tmux")) {
            GTEST_SKIP() << "tmux is not installed (scripts/install-deps.sh installs it)";
        }
        world_.write_map("world1.map", walled_map());
    }

    // The screen the headless game shows when these keys have run out.
    std::string headless_screen(const std::string& keys) const {
        const auto file = world_.folder() / "keys.txt";
        std::ofstream(file) << keys;
        return command_output(shell_quoted(OMBRAK_PROGRAM) + " --headless " + shell_quoted(file.string()) +
                              " --data " + shell_quoted(world_.folder().string()));
    }

    // Runs the game in the pane; when it has ended the pane's terminal
    // settings are written to "stty.txt", its exit status to "ended.txt",
    // and the screen mode is left alone.
    std::string game_script() const {
        const std::string folder = shell_quoted(world_.folder().string());
        // The shell outlives a Ctrl+C meant for the game.
        return "trap true INT; cd " + folder + " && ASAN_OPTIONS=detect_leaks=0 " + shell_quoted(OMBRAK_PROGRAM) +
               " --terminal --data " + folder + " --saves " + folder +
               "; status=$?; stty -a > stty.txt; echo $status > ended.txt; sleep 60";
    }

    FixtureWorld world_;
};

}  // namespace

TEST_F(LiveTerminal, StartUpQuestionsShowExactlyTheConsolesScreen) {
    Tmux tmux(world_.folder(), game_script());
    ASSERT_TRUE(tmux.shows("Are you playing a saved game <y/n>:"));
    EXPECT_EQ(lines_of(tmux.screen()), lines_of(headless_screen("")));
    EXPECT_EQ(tmux.pane("#{alternate_on} #{cursor_flag}"), "1 0") << "alternate screen, no cursor";

    tmux.keys("n");
    ASSERT_TRUE(tmux.shows("Enter your character's name:"));
    EXPECT_EQ(lines_of(tmux.screen()), lines_of(headless_screen("n")));

    // Too small a terminal says so; the screen comes back at full size.
    tmux.run("resize-window -x 70 -y 20");
    EXPECT_TRUE(tmux.shows("needs a terminal of at least 80x25; this one is 70x20"));
    tmux.run("resize-window -x 58 -y 20");
    EXPECT_TRUE(tmux.shows("58x20."));
    EXPECT_EQ(lines_of(tmux.screen(), 2),
              (std::vector<std::string>{"Ombrak needs a terminal of at least 80x25; this one is", "58x20."}));
    tmux.run("resize-window -x 80 -y 25");
    ASSERT_TRUE(tmux.shows("Enter your character's name:"));
    EXPECT_EQ(lines_of(tmux.screen()), lines_of(headless_screen("n")));

    // Typed lines with the console's editing keys, then the map.
    tmux.keys("Boy BSpace b Enter");
    ASSERT_TRUE(tmux.shows("Level: 1"));
    EXPECT_EQ(lines_of(tmux.screen()), lines_of(headless_screen("nBob{enter}")));
}

TEST_F(LiveTerminal, TheTerminalIsGivenBackOnEveryWayOut) {
    struct WayOut {
        std::string name;
        std::function<void(const Tmux&)> end;
        int status;  // as the shell reports it
    };
    const auto signal_way = [](const char* name, int number) {
        return WayOut{name, [number](const Tmux& tmux) { ::kill(tmux.program(), number); }, 128 + number};
    };
    const std::vector<WayOut> ways = {
        signal_way("SIGTERM", SIGTERM),
        signal_way("SIGHUP", SIGHUP),
        {"Ctrl+C", [](const Tmux& tmux) { tmux.keys("C-c"); }, 128 + SIGINT},
        signal_way("a crash", SIGSEGV),
        // Signals a player rarely sends but limits and timers do (ulimit -t).
        signal_way("SIGUSR1", SIGUSR1),
        signal_way("SIGUSR2", SIGUSR2),
        signal_way("SIGALRM", SIGALRM),
        signal_way("SIGXCPU", SIGXCPU),
        signal_way("SIGVTALRM", SIGVTALRM),
        signal_way("SIGPROF", SIGPROF),
        signal_way("a real-time signal", SIGRTMIN + 1),
    };
    for (const WayOut& way : ways) {
        std::filesystem::remove(world_.folder() / "ended.txt");
        Tmux tmux(world_.folder(), game_script());
        ASSERT_TRUE(tmux.shows("Are you playing a saved game <y/n>:")) << way.name;
        tmux.keys("n");
        ASSERT_TRUE(tmux.shows("Enter your character's name:")) << way.name;
        way.end(tmux);
        const auto ended = world_.folder() / "ended.txt";
        ASSERT_TRUE(wait_until([&] { return read_file(ended).find('\n') != std::string::npos; }, 20s)) << way.name;
        EXPECT_EQ(read_file(ended), std::to_string(way.status) + "\n") << way.name;
        const std::string settings = read_file(world_.folder() / "stty.txt");
        EXPECT_NE(settings.find(" icanon"), std::string::npos) << way.name << ": " << settings;
        EXPECT_EQ(settings.find("-icanon"), std::string::npos) << way.name;
        EXPECT_NE(settings.find(" echo "), std::string::npos) << way.name;
        EXPECT_NE(settings.find(" icrnl"), std::string::npos) << way.name;
        EXPECT_EQ(tmux.pane("#{alternate_on} #{cursor_flag}"), "0 1") << way.name << ": main screen, cursor shown";
    }
}

TEST_F(LiveTerminal, KeysArriveAsTheConsolesCodes) {
    const auto output = world_.folder() / "keys.out";
    const std::vector<std::string> expected{"0048", "0050", "004b", "004d", "0047", "004f", "0052", "0053",
                                            "38",   "32",   "08",   "0d",   "61",   "82",   "1b"};
    Tmux tmux(world_.folder(), "ASAN_OPTIONS=detect_leaks=0 " + shell_quoted(KEY_ECHO_PROGRAM) + " --terminal " +
                                   shell_quoted(output.string()) + " " + std::to_string(expected.size()) +
                                   "; sleep 60");
    ASSERT_TRUE(tmux.shows("Press keys"));
    tmux.keys("Up Down Left Right Home End IC DC KP8 KP2 BSpace Enter a é");
    // A lone Esc, with nothing after it.
    ASSERT_TRUE(tmux.shows("82"));
    tmux.keys("Escape");
    ASSERT_TRUE(wait_until([&] { return read_file(output).find("1b") != std::string::npos; }, 20s));
    std::vector<std::string> got;
    std::istringstream lines(read_file(output));
    for (std::string line; std::getline(lines, line);) {
        got.push_back(line);
    }
    EXPECT_EQ(got, expected);
}

// The picture fills the largest 4:3 block of cells; its text keeps its place
// and reads as the screen's, at any size. tmux answers neither graphics
// question, so the picture is drawn in block characters.
TEST_F(LiveTerminal, APictureGrowsWithTheTerminalAndItsTextKeepsItsPlace) {
    Tmux tmux(world_.folder(), "COLORTERM=truecolor ASAN_OPTIONS=detect_leaks=0 " +
                                   shell_quoted(PICTURE_SCENE_PROGRAM) + " --terminal; sleep 60");
    const std::string orange = "255;130;0";
    struct Size {
        int columns, rows;
        CellBox picture;
        int text_row;
        std::string text;
    };
    const std::vector<Size> sizes = {
        {80, 25, {6, 0, 67, 25}, 20, "      Keep the dream alive!"},
        {160, 50, {13, 0, 133, 50}, 40, "             Keep the dream alive!"},
    };
    for (const Size& size : sizes) {
        tmux.run("resize-window -x " + std::to_string(size.columns) + " -y " + std::to_string(size.rows));
        EXPECT_TRUE(wait_until([&] { return cells_on_background(tmux.coloured_screen(), orange) == size.picture; },
                               20s))
            << size.columns << "x" << size.rows;
        const CellBox shown = cells_on_background(tmux.coloured_screen(), orange);
        EXPECT_EQ(shown, size.picture) << "shown at " << shown.column << "," << shown.row << " size " << shown.columns
                                       << "x" << shown.rows;
        EXPECT_EQ(lines_of(tmux.screen(), size.rows)[static_cast<std::size_t>(size.text_row)], size.text);
    }
}

// Ctrl+Z hands the terminal to the shell and stops the game; fg takes it
// again and draws the screen anew, at a typed line and on the map alike.
TEST_F(LiveTerminal, CtrlZStopsTheGameAndFgBringsItBack) {
    const std::string folder = shell_quoted(world_.folder().string());
    Tmux tmux(world_.folder(), "cd " + folder +
                                   " && export ASAN_OPTIONS=detect_leaks=0 PS1='ready> ' && exec bash --norc "
                                   "--noprofile -i");
    ASSERT_TRUE(tmux.shows("ready>"));
    tmux.run("send-keys -l " +
             shell_quoted(shell_quoted(OMBRAK_PROGRAM) + " --terminal --data " + folder + " --saves " + folder));
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.shows("Are you playing a saved game <y/n>:"));
    tmux.keys("n");
    ASSERT_TRUE(tmux.shows("Enter your character's name:"));
    const pid_t game = tmux.program();
    ASSERT_GT(game, 0);

    const auto count_of = [&](const std::string& text) {
        const std::string screen = tmux.screen();
        int count = 0;
        for (auto at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) {
            ++count;
        }
        return count;
    };
    // At the name prompt, and on the map after the name.
    const struct {
        std::string keys_before, headless_keys, shown;
    } stops[] = {{"", "n", "Enter your character's name:"}, {"Bob Enter", "nBob{enter}", "Level: 1"}};
    int stop = 0;
    for (const auto& at : stops) {
        SCOPED_TRACE("Ctrl+Z at " + at.shown);
        ++stop;
        if (!at.keys_before.empty()) {
            tmux.keys(at.keys_before);
            ASSERT_TRUE(tmux.shows(at.shown));
        }
        tmux.keys("C-z");
        ASSERT_TRUE(wait_until([&] { return count_of("Stopped") == stop && count_of("ready>") == stop + 1; }, 20s))
            << tmux.screen();
        EXPECT_EQ(tmux.pane("#{alternate_on} #{cursor_flag}"), "0 1") << "main screen, cursor shown";
        EXPECT_TRUE(wait_until([&] { return times_of(game).state == 'T'; }, 20s));
        const long before = times_of(game).ticks;
        std::this_thread::sleep_for(1s);
        EXPECT_LE(times_of(game).ticks - before, 2) << "processor time while stopped";

        tmux.run("send-keys -l fg");
        tmux.keys("Enter");
        ASSERT_TRUE(tmux.shows(at.shown)) << tmux.screen();
        EXPECT_EQ(tmux.pane("#{alternate_on} #{cursor_flag}"), "1 0");
        const auto expected = lines_of(headless_screen(at.headless_keys));
        EXPECT_TRUE(wait_until([&] { return lines_of(tmux.screen()) == expected; }, 20s)) << tmux.screen();
    }
}

TEST_F(LiveTerminal, KeysTypedBeforeAPauseDoNotCutItShort) {
    Tmux tmux(world_.folder(), game_script());
    ASSERT_TRUE(tmux.shows("Are you playing a saved game <y/n>:"));
    tmux.keys("n");
    ASSERT_TRUE(tmux.shows("Enter your character's name:"));
    tmux.keys("Bob Enter");
    ASSERT_TRUE(tmux.shows("Level: 1"));
    // Both keys reach the game together; "?" waits out the message's second.
    tmux.keys("s?");
    ASSERT_TRUE(tmux.shows("Illegal command."));
    EXPECT_EQ(tmux.screen().find("No help for mortals"), std::string::npos) << tmux.screen();
    EXPECT_TRUE(tmux.shows("No help for mortals...read the text file."));
}

// A key pressed while a message stands ends the pause and then acts: the
// player moves, at each of the pauses met most.
TEST_F(LiveTerminal, AKeyThatEndsAPauseThenActs) {
    write_pause_world(world_);
    Tmux tmux(world_.folder(), game_script());
    const auto type = [&](const std::string& script) {
        static const std::map<std::string, std::string> named{
            {"{up}", "Up"}, {"{down}", "Down"}, {"{left}", "Left"}, {"{right}", "Right"}, {"{enter}", "Enter"}};
        for (const std::string& key : script_keys(script)) {
            tmux.run(named.contains(key) ? "send-keys " + named.at(key) : "send-keys -l " + shell_quoted(key));
        }
    };
    // The map as headless play shows it; a picture scene by its last line of text.
    const auto settles_as = [&](const std::string& keys) {
        const Screen expected = play_headless(world_, keys).last;
        const auto lines = lines_of(screen_as_text(expected));
        if (expected.mode == ScreenMode::PictureMode) {
            const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const auto& line) { return !line.empty(); });
            return tmux.shows_words(*last);
        }
        return wait_until([&] { return lines_of(tmux.screen()) == lines; }, 20s);
    };
    ASSERT_TRUE(tmux.shows("Are you playing a saved game <y/n>:"));
    std::string played = load_walker;
    type(played);
    ASSERT_TRUE(settles_as(played)) << tmux.screen();
    for (const PausedStep& step : paused_steps()) {
        SCOPED_TRACE(step.name);
        type(step.walk);
        played += step.walk;
        ASSERT_TRUE(settles_as(played)) << tmux.screen();
        type(step.trigger);
        ASSERT_TRUE(tmux.shows_words(step.message)) << tmux.screen();
        type(step.arrow);
        played += step.trigger + step.arrow;
        ASSERT_TRUE(settles_as(played)) << "expected:\n"
                                        << screen_as_text(play_headless(world_, played).last) << "shown:\n"
                                        << tmux.screen();
    }
}
