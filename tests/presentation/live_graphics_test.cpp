// The game in real terminals that draw pixels, under Xvfb and played with
// the game's own keys: xterm as a VT340 (sixels) and kitty (its graphics
// protocol). A shop and a fight show their pictures in place, matching the
// headless picture scaled to the same cells, and again after a resize.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontends/rgb.h"
#include "frontends/terminal/frame_place.h"
#include "tests/presentation/live_support.h"
#include "tests/presentation/pause_walk.h"
#include "tests/support/fixture_world.h"

namespace {

using namespace std::chrono_literals;

struct PixelTerminal {
    const char* name;
    // The command that runs a shell script in an 80×25 window of that title.
    std::vector<std::string> (*command)(const std::string& title, const std::string& script);
};

std::vector<std::string> xterm_command(const std::string& title, const std::string& script) {
    return {"xterm", "-ti", "vt340", "-geometry", "80x25+0+0", "-title", title, "-e", "sh", "-c", script};
}

// Software OpenGL: Xvfb has no other.
std::vector<std::string> kitty_command(const std::string& title, const std::string& script) {
    return {"kitty", "--config", "NONE", "-o", "initial_window_width=80c", "-o", "initial_window_height=25c", "-o",
            "remember_window_size=no", "-o", "window_padding_width=0", "-o", "font_size=10", "-o",
            "linux_display_server=x11", "--title", title, "sh", "-c", script};
}

std::ostream& operator<<(std::ostream& out, const PixelTerminal& terminal) { return out << terminal.name; }

struct Scene {
    const char* name;
    std::string keys;  // from the start, in the key-script syntax
    std::vector<std::string> typed;  // the same keys for xdotool: "type TEXT" or "key NAME"
};

// How many of the screen's picture pixels, away from rows with text and
// inside areas of one colour, the shot shows in another colour; and how many were
// looked at.
struct Comparison {
    int compared = 0, wrong = 0;
    std::string first;
};

// The terminal's cells in its window: their count, their size in pixels and
// the border around them.
struct CellGrid {
    int columns = 0, rows = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;
};

CellGrid grid_of(const Image& shot, int columns, int rows, int cell_width, int cell_height) {
    return {columns, rows, cell_width, cell_height, (shot.width - columns * cell_width) / 2,
            (shot.height - rows * cell_height) / 2};
}

Comparison compare(const Image& shot, const Screen& screen, const CellGrid& grid) {
    const int cell_width = grid.width;
    const int cell_height = grid.height;
    const int left = grid.left;
    const int top = grid.top;
    const FramePlace place = frame_place(ScreenMode::PictureMode, grid.columns, grid.rows);
    const int x0 = left + place.column * cell_width;
    const int y0 = top + place.row * cell_height;
    const int width = place.size.columns * cell_width;
    const int height = place.size.rows * cell_height;
    Comparison result;
    for (int y = 1; y + 1 < screen.height; ++y) {
        // A terminal line between text rows may hold either's text.
        const int row = y / cell_size + 1;
        bool text = false;
        for (int near = std::max(row - 1, 1); near <= std::min(row + 1, text_rows); ++near) {
            for (int column = 1; column <= screen.columns && !text; ++column) {
                text = screen.cell(near, column) != Cell{};
            }
        }
        if (text) {
            continue;
        }
        for (int x = 1; x + 1 < screen.width; ++x) {
            const std::uint8_t index = screen.pixel(x, y);
            bool flat = true;
            for (int dy = -1; dy <= 1 && flat; ++dy) {
                for (int dx = -1; dx <= 1 && flat; ++dx) {
                    flat = screen.pixel(x + dx, y + dy) == index;
                }
            }
            if (!flat) {
                continue;
            }
            const std::uint32_t rgb = rgb_of(screen.palette[index]);
            const Rgb8 expected{static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                static_cast<int>(rgb & 0xFF)};
            const Rgb8 shown = shot.at(x0 + static_cast<int>((x + 0.5) * width / screen.width),
                                       y0 + static_cast<int>((y + 0.5) * height / screen.height));
            ++result.compared;
            if (std::abs(shown.red - expected.red) > 8 || std::abs(shown.green - expected.green) > 8 ||
                std::abs(shown.blue - expected.blue) > 8) {
                if (result.wrong++ == 0) {
                    result.first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " shows " +
                                   std::to_string(shown.red) + "," + std::to_string(shown.green) + "," +
                                   std::to_string(shown.blue) + " for " + std::to_string(expected.red) + "," +
                                   std::to_string(expected.green) + "," + std::to_string(expected.blue);
                }
            }
        }
    }
    return result;
}

// Block characters miss some tens of pixels in a picture this size; an image none.
bool matches(const Comparison& c) { return c.compared > 2000 && c.wrong * 10000 <= c.compared; }

// Whether the game started with this saves folder has taken its terminal
// over (raw mode). Keys typed into the window before then wait on the
// shell's line, which the game drops as it takes the terminal.
bool game_has_terminal(const std::filesystem::path& saves) {
    std::error_code trouble;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", trouble)) {
        const std::string cmdline = read_file(entry.path() / "cmdline");
        std::vector<std::string> arguments;
        for (std::size_t at = 0; at < cmdline.size();) {
            const std::size_t end = std::min(cmdline.find('\0', at), cmdline.size());
            arguments.push_back(cmdline.substr(at, end - at));
            at = end + 1;
        }
        const auto saves_at = std::find(arguments.begin(), arguments.end(), "--saves");
        if (arguments.empty() || arguments.front() != OMBRAK_PROGRAM || saves_at == arguments.end() ||
            saves_at + 1 == arguments.end() || *(saves_at + 1) != saves.string()) {
            continue;
        }
        const auto tty = std::filesystem::read_symlink(entry.path() / "fd" / "0", trouble);
        const int fd = trouble ? -1 : ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        termios mode{};
        const bool raw = ::tcgetattr(fd, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
        ::close(fd);
        return raw;
    }
    return false;
}

class LiveGraphics : public ::testing::TestWithParam<PixelTerminal> {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "import", "xdotool", GetParam().name}) {
            if (!tool_available(tool)) {
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
            }
        }
        display_.emplace(1280, 1024);
        ASSERT_TRUE(display_->ready()) << "Xvfb did not start";
        auto rows = walled_map();
        put(rows, 11, 20, 'n');  // the doctor's door left of the start
        put(rows, 11, 22, 'M');  // a monster right of it
        world_.write_map("world1.map", rows);
        for (const char* picture : {"medi.spr", "viking.spr"}) {
            std::filesystem::copy_file(std::filesystem::path(OMBRAK_WORLD_DIR) / picture, world_.folder() / picture);
        }
    }

    std::string xdotool(const std::string& arguments) const {
        return command_output("DISPLAY=" + shell_quoted(display_->name()) + " xdotool " + arguments + " 2>/dev/null");
    }

    void play(const Scene& scene) {
        const Screen expected = play_headless(world_, scene.keys).last;
        ASSERT_EQ(expected.mode, ScreenMode::PictureMode) << scene.name;
        const std::string folder = shell_quoted(world_.folder().string());
        const std::string title = std::string("ombrak-") + GetParam().name + "-" + std::to_string(::getpid());
        ChildProcess terminal(GetParam().command(title, "cd " + folder + " && exec " + shell_quoted(OMBRAK_PROGRAM) +
                                                            " --terminal --data " + folder + " --saves " + folder),
                              {"DISPLAY=" + display_->name(), "ASAN_OPTIONS=detect_leaks=0", "LIBGL_ALWAYS_SOFTWARE=1"},
                              true);
        // A terminal that cannot run here (no OpenGL for kitty) ends at once;
        // one starting on a busy machine may take long to show its window.
        std::optional<std::string> window;
        std::optional<int> ended;
        wait_until(
            [&] {
                window = find_window(display_->name(), title, 0s);
                if (!window) ended = terminal.wait_for_exit(0s);
                return window || ended;
            },
            120s);
        if (!window && ended) {
            GTEST_SKIP() << GetParam().name << " ended with status " << *ended << " before it opened a window here";
        }
        ASSERT_TRUE(window) << GetParam().name << " opened no window within two minutes";
        ASSERT_TRUE(wait_until([&] { return game_has_terminal(world_.folder()); }, 60s))
            << "the game never took " << GetParam().name << "'s terminal";
        xdotool("windowfocus --sync " + *window);
        for (const std::string& keys : scene.typed) {
            std::this_thread::sleep_for(300ms);
            xdotool("windowfocus --sync " + *window);
            xdotool(keys);
        }
        // The window starts at 80×25 cells. Their size is measured on each
        // shot until one shows the picture: a terminal still settling its
        // window and font would otherwise lend every later shot a wrong grid.
        std::optional<CellGrid> grid;
        const auto shows_picture = [&](int columns, int rows) {
            std::optional<Image> shot;
            Comparison seen;
            wait_until(
                [&] {
                    shot = screenshot(display_->name(), *window);
                    if (!shot) {
                        return false;
                    }
                    const CellGrid tried = grid ? grid_of(*shot, columns, rows, grid->width, grid->height)
                                                : grid_of(*shot, columns, rows, shot->width / columns, shot->height / rows);
                    seen = compare(*shot, expected, tried);
                    if (!matches(seen)) {
                        return false;
                    }
                    grid = tried;
                    return true;
                },
                60s);
            EXPECT_TRUE(matches(seen)) << scene.name << " at " << columns << "x" << rows << ": " << seen.wrong
                                       << " of " << seen.compared << " picture pixels differ, the first " << seen.first;
        };
        shows_picture(frame_columns, frame_rows);
        // A larger terminal gets the picture again, at its new size.
        ASSERT_TRUE(grid);
        xdotool("windowsize " + *window + " " + std::to_string(100 * grid->width + 2 * grid->left) + " " +
                std::to_string(32 * grid->height + 2 * grid->top));
        shows_picture(100, 32);
    }

    FixtureWorld world_;
    std::optional<VirtualDisplay> display_;
};

const std::vector<std::string> new_game{"type n", "type Tester", "key Return"};

}  // namespace

TEST_P(LiveGraphics, AShopShowsItsPictureInPixels) {
    std::vector<std::string> typed = new_game;
    typed.insert(typed.end(), {"key Left", "type y"});
    play({"the doctor", "nTester{enter}{left}y", typed});
}

TEST_P(LiveGraphics, AFightShowsItsPictureInPixels) {
    std::vector<std::string> typed = new_game;
    typed.push_back("key Right");
    play({"a fight", "nTester{enter}{right}", typed});
}

INSTANTIATE_TEST_SUITE_P(Terminals, LiveGraphics,
                         ::testing::Values(PixelTerminal{"xterm", xterm_command}, PixelTerminal{"kitty", kitty_command}),
                         [](const auto& terminal) { return std::string(terminal.param.name); });
