// The game in real terminals that draw pixels, under Xvfb and played with
// the game's own keys: xterm as a VT340 (sixels) and kitty (its graphics
// protocol). A shop and a fight show their pictures in place, matching the
// headless picture scaled to the same cells.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontends/headless/headless_backend.h"
#include "frontends/rgb.h"
#include "frontends/run_game.h"
#include "frontends/terminal/frame_place.h"
#include "tests/presentation/live_support.h"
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

// How many of the screen's picture pixels, on rows without text and inside
// areas of one colour, the shot shows in another colour; and how many were
// looked at.
struct Comparison {
    int compared = 0, wrong = 0;
    std::string first;
};

Comparison compare(const Image& shot, const Screen& screen) {
    // The window is 80×25 cells with a border around them.
    const int cell_width = shot.width / frame_columns;
    const int cell_height = shot.height / frame_rows;
    const int left = (shot.width - frame_columns * cell_width) / 2;
    const int top = (shot.height - frame_rows * cell_height) / 2;
    const FramePlace place = frame_place(ScreenMode::PictureMode, frame_columns, frame_rows);
    const int x0 = left + place.column * cell_width;
    const int y0 = top + place.row * cell_height;
    const int width = place.size.columns * cell_width;
    const int height = place.size.rows * cell_height;
    Comparison result;
    for (int y = 1; y + 1 < screen.height; ++y) {
        const int row = y / cell_size + 1;
        bool text = false;
        for (int column = 1; column <= screen.columns && !text; ++column) {
            text = screen.cell(row, column) != Cell{};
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

    // The screen headless play of the keys ends on.
    Screen headless_screen(const std::string& keys) const {
        Screen screen;
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        HeadlessBackend backend(parse_key_script(keys), 43200, nowhere, nullptr);
        run_game(backend, Folders{world_.folder(), world_.folder(), world_.folder()}, &screen);
        std::fclose(nowhere);
        return screen;
    }

    std::string xdotool(const std::string& arguments) const {
        return command_output("DISPLAY=" + shell_quoted(display_->name()) + " xdotool " + arguments + " 2>/dev/null");
    }

    void play(const Scene& scene) {
        const Screen expected = headless_screen(scene.keys);
        ASSERT_EQ(expected.mode, ScreenMode::PictureMode) << scene.name;
        const std::string folder = shell_quoted(world_.folder().string());
        const std::string title = std::string("ombrak-") + GetParam().name + "-" + std::to_string(::getpid());
        ChildProcess terminal(GetParam().command(title, "cd " + folder + " && exec " + shell_quoted(OMBRAK_PROGRAM) +
                                                            " --terminal --data " + folder + " --saves " + folder),
                              {"DISPLAY=" + display_->name(), "ASAN_OPTIONS=detect_leaks=0", "LIBGL_ALWAYS_SOFTWARE=1"},
                              true);
        const auto window = find_window(display_->name(), title, 30s);
        if (!window) {
            GTEST_SKIP() << GetParam().name << " did not open a window here";
        }
        xdotool("windowfocus --sync " + *window);
        for (const std::string& keys : scene.typed) {
            std::this_thread::sleep_for(300ms);
            xdotool("windowfocus --sync " + *window);
            xdotool(keys);
        }
        std::optional<Image> shot;
        Comparison seen;
        wait_until(
            [&] {
                shot = screenshot(display_->name(), *window);
                seen = shot ? compare(*shot, expected) : Comparison{};
                return matches(seen);
            },
            30s);
        ASSERT_TRUE(shot) << scene.name << ": no screenshot";
        EXPECT_TRUE(matches(seen)) << scene.name << ": " << seen.wrong << " of " << seen.compared
                                   << " picture pixels differ, the first " << seen.first;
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
