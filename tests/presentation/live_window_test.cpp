// The game in a real window under Xvfb: screenshots compared with the
// console's own pixels, the 4:3 shape at any window size, and keys typed
// through the X server.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "console/font8x8.h"
#include "console/palette.h"
#include "frontends/play_backend.h"
#include "frontends/rgb.h"
#include "frontends/window/window_backend.h"
#include "frontends/window/window_geometry.h"
#include "tests/presentation/live_support.h"
#include "tests/presentation/pause_walk.h"
#include "tests/support/fixture_world.h"

namespace {

using namespace std::chrono_literals;

const std::vector<std::string> window_environment{"ASAN_OPTIONS=detect_leaks=0"};

Rgb8 rgb8(std::uint32_t rgb) {
    return {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
}

bool close_to(Rgb8 a, Rgb8 b) {
    return std::abs(a.red - b.red) <= 6 && std::abs(a.green - b.green) <= 6 && std::abs(a.blue - b.blue) <= 6;
}

// Where the centre of a screen pixel lands in the window.
Rgb8 shown_pixel(const Image& image, const PixelRect& place, int source_width, int x, int y) {
    const int wx = place.x + static_cast<int>((x + 0.5) * place.width / source_width);
    const int wy = place.y + static_cast<int>((y + 0.5) * place.height / 200);
    return image.at(wx, wy);
}

// How many of the screen's pixels the window shows in another colour.
int wrong_pixels(const Image& image, const Screen& screen, std::string& first) {
    const PixelRect place = picture_rect(image.width, image.height);
    int wrong = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const Rgb8 expected = rgb8(rgb_of(screen.palette[screen.pixel(x, y)]));
            const Rgb8 shown = shown_pixel(image, place, screen.width, x, y);
            if (!close_to(shown, expected)) {
                if (wrong++ == 0) {
                    first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " shows " +
                            std::to_string(shown.red) + "," + std::to_string(shown.green) + "," +
                            std::to_string(shown.blue);
                }
            }
        }
    }
    return wrong;
}

// How many window pixels of the picture show a colour that none of the
// screen pixels under them has: blends, where every pixel should stay sharp.
int blended_pixels(const Image& image, const Screen& screen, std::string& first) {
    const PixelRect place = picture_rect(image.width, image.height);
    const auto covered = [](int i, int source, int length) {
        return std::pair{i * source / length, ((i + 1) * source - 1) / length};
    };
    int blended = 0;
    for (int wy = 0; wy < place.height; ++wy) {
        const auto [top, bottom] = covered(wy, screen.height, place.height);
        for (int wx = 0; wx < place.width; ++wx) {
            const auto [left, right] = covered(wx, screen.width, place.width);
            const Rgb8 shown = image.at(place.x + wx, place.y + wy);
            bool found = false;
            for (int y = top; y <= bottom && !found; ++y) {
                for (int x = left; x <= right && !found; ++x) {
                    found = shown == rgb8(rgb_of(screen.palette[screen.pixel(x, y)]));
                }
            }
            if (!found && blended++ == 0) {
                first = "window pixel " + std::to_string(wx) + "," + std::to_string(wy) + " shows " +
                        std::to_string(shown.red) + "," + std::to_string(shown.green) + "," +
                        std::to_string(shown.blue);
            }
        }
    }
    return blended;
}

// The bounding box of everything not black.
PixelRect lit_area(const Image& image) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != Rgb8{}) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

class LiveWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "import", "xdotool"}) {
            if (!tool_available(tool)) {
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
            }
        }
        display_.emplace(1280, 1024);
        ASSERT_TRUE(display_->ready()) << "Xvfb did not start";
        environment_ = window_environment;
        environment_.push_back("DISPLAY=" + display_->name());
    }

    std::string xdotool(const std::string& arguments) const {
        return command_output("DISPLAY=" + shell_quoted(display_->name()) + " xdotool " + arguments +
                              " 2>/dev/null");
    }

    // Waits for a screenshot that passes the check; the last one taken.
    std::optional<Image> shot_when(const std::string& window, const std::function<bool(const Image&)>& check) {
        std::optional<Image> image;
        wait_until(
            [&] {
                image = screenshot(display_->name(), window);
                return image && check(*image);
            },
            20s);
        return image;
    }

    std::optional<VirtualDisplay> display_;
    std::vector<std::string> environment_;
};

}  // namespace

TEST_F(LiveWindow, TheTitleShowsTheConsolesPixelsInA4To3Picture) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    // The same start-up played headless gives the screen the window must show.
    const Screen expected = play_headless(world, "").last;
    ASSERT_EQ(expected.cell(13, 1).code, 'A');

    ChildProcess game({OMBRAK_PROGRAM, "--window", "--data", world.folder().string(), "--saves", world.folder().string()},
                      environment_);
    const auto window = find_window(display_->name(), "Ombrak", 20s);
    ASSERT_TRUE(window) << "no window appeared";

    std::string first;
    auto image = shot_when(*window, [&](const Image& shot) { return wrong_pixels(shot, expected, first) == 0; });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 960);
    EXPECT_EQ(image->height, 720);
    EXPECT_EQ(wrong_pixels(*image, expected, first), 0) << first;

    // A wide window: black borders left and right, the same picture in 4:3.
    xdotool("windowmove " + *window + " 0 0");
    xdotool("windowsize " + *window + " 1240 720");
    image = shot_when(*window, [&](const Image& shot) {
        return shot.width == 1240 && wrong_pixels(shot, expected, first) == 0;
    });
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1240);
    EXPECT_EQ(wrong_pixels(*image, expected, first), 0) << first;
    const PixelRect text = lit_area(*image);
    EXPECT_GE(text.x, 140) << "the picture is centred";
    EXPECT_LE(text.x + text.width, 140 + 960);

    // Near 1× wide (and 3× high) every pixel keeps its exact colour.
    xdotool("windowsize " + *window + " 800 600");
    image = shot_when(*window, [&](const Image& shot) {
        return shot.width == 800 && blended_pixels(shot, expected, first) == 0;
    });
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 800);
    EXPECT_EQ(blended_pixels(*image, expected, first), 0) << first;
    EXPECT_EQ(wrong_pixels(*image, expected, first), 0) << first;

    // Closing ends the game cleanly.
    ::kill(game.pid(), SIGTERM);
    EXPECT_EQ(game.wait_for_exit(20s), std::optional<int>(0));
}

TEST_F(LiveWindow, APictureSceneShowsItsPaletteAndTextInA4To3Picture) {
    ChildProcess scene({PICTURE_SCENE_PROGRAM, "--window"}, environment_);
    const auto window = find_window(display_->name(), "Ombrak", 20s);
    ASSERT_TRUE(window) << "no window appeared";
    xdotool("windowsize " + *window + " 1100 500");
    const Rgb8 orange{255, 130, 0};
    // Once the resize has reached the game, the picture fills exactly the
    // centred 4:3 rectangle.
    const PixelRect centred{216, 0, 667, 500};
    auto image = shot_when(*window, [&](const Image& shot) {
        return shot.width == 1100 && shot.height == 500 && lit_area(shot) == centred;
    });
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1100);
    EXPECT_EQ(lit_area(*image), centred);
    const PixelRect place = picture_rect(1100, 500);
    const auto at = [&](int x, int y) { return shown_pixel(*image, place, 320, x, y); };
    EXPECT_EQ(at(10, 10), orange);
    EXPECT_EQ(at(80, 60), rgb8(rgb_of(default_picture_palette()[40])));
    // The checked picture: colour 4 at its top-left, 15 beside it.
    EXPECT_EQ(at(200, 40), rgb8(rgb_of(default_picture_palette()[4])));
    EXPECT_EQ(at(201, 40), rgb8(rgb_of(default_picture_palette()[15])));
    EXPECT_EQ(at(200, 41), rgb8(rgb_of(default_picture_palette()[15])));
    // "Keep" on row 21, white on black, pixel for pixel.
    const std::string keep = "Keep";
    for (std::size_t i = 0; i < keep.size(); ++i) {
        const auto& glyph = font8x8[static_cast<unsigned char>(keep[i])];
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
                EXPECT_EQ(at(static_cast<int>(i) * 8 + x, 160 + y), lit ? (Rgb8{255, 255, 255}) : Rgb8{})
                    << "glyph '" << keep[i] << "' pixel " << x << "," << y;
            }
        }
    }

    // A palette change recolours every pixel of that index.
    xdotool("windowfocus --sync " + *window);
    xdotool("key space");
    image = shot_when(*window, [&](const Image& shot) {
        return shot.width == 1100 && shown_pixel(shot, place, 320, 80, 60) == Rgb8{0, 255, 0};
    });
    ASSERT_TRUE(image);
    EXPECT_EQ(shown_pixel(*image, place, 320, 41, 41), (Rgb8{0, 255, 0}));
    EXPECT_EQ(shown_pixel(*image, place, 320, 119, 79), (Rgb8{0, 255, 0}));

    // Near 1× both ways every pixel shows one of the scene's colours, none blended.
    xdotool("windowsize " + *window + " 380 285");
    const std::vector<Rgb8> colours{orange, {0, 255, 0}, rgb8(rgb_of(default_picture_palette()[4])),
                                    rgb8(rgb_of(default_picture_palette()[15])), Rgb8{}};
    const auto blends = [&](const Image& shot) {
        int count = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                count += std::find(colours.begin(), colours.end(), shot.at(x, y)) == colours.end() ? 1 : 0;
            }
        }
        return count;
    };
    image = shot_when(*window, [&](const Image& shot) { return shot.width == 380 && blends(shot) == 0; });
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 380);
    EXPECT_EQ(blends(*image), 0);
    EXPECT_EQ(lit_area(*image), picture_rect(380, 285));
    EXPECT_EQ(shown_pixel(*image, picture_rect(380, 285), 320, 200, 40), rgb8(rgb_of(default_picture_palette()[4])));
    xdotool("key space");
    EXPECT_EQ(scene.wait_for_exit(20s), std::optional<int>(0));
}

TEST_F(LiveWindow, KeysArriveAsTheConsolesCodes) {
    const auto output = std::filesystem::temp_directory_path() / ("ombrak-window-keys-" + std::to_string(::getpid()));
    const std::vector<std::string> expected{"0048", "0050", "004b", "004d", "0047", "004f", "0052", "0053",
                                            "38",   "32",   "34",   "08",   "1b",   "0d",   "61", "41"};
    ChildProcess echo({KEY_ECHO_PROGRAM, "--window", output.string(), std::to_string(expected.size())},
                      environment_);
    const auto window = find_window(display_->name(), "Ombrak", 20s);
    ASSERT_TRUE(window) << "no window appeared";
    xdotool("windowfocus --sync " + *window);
    xdotool("key Up Down Left Right Home End Insert Delete KP_8 KP_2 KP_4 BackSpace Escape Return a shift+a");
    EXPECT_EQ(echo.wait_for_exit(20s), std::optional<int>(0));
    std::vector<std::string> got;
    std::istringstream lines(read_file(output));
    for (std::string line; std::getline(lines, line);) {
        got.push_back(line);
    }
    std::filesystem::remove(output);
    EXPECT_EQ(got, expected);
}

// A window shown before its renderer is made is replaced by another one, and
// keys typed into the first are lost: the window appears once, ready.
TEST_F(LiveWindow, TheWindowIsShownOnlyOnceReady) {
    WindowMapWatch watch(display_->name());
    ASSERT_TRUE(watch.ready());
    ::setenv("DISPLAY", display_->name().c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler graphics_libraries;
#endif
    std::string why_not;
    const auto backend = open_play_backend(BackendChoice::window, std::nullopt, why_not);
    ASSERT_NE(backend, nullptr) << why_not;
    const auto seen = watch.seen();
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.destroyed_after_showing, 0);
}

// SDL's wakeup for its own wait can reach the server after the window is
// destroyed on the way out; that failed send must not end the game, while
// every other failed request is still reported as before.
TEST_F(LiveWindow, AnEventSentToAWindowAlreadyGoneIsNoError) {
    XErrorNotes notes;
    ::setenv("DISPLAY", display_->name().c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler graphics_libraries;
#endif
    std::string why_not;
    const auto backend = open_play_backend(BackendChoice::window, std::nullopt, why_not);
    ASSERT_NE(backend, nullptr) << why_not;
    ASSERT_TRUE(send_to_and_map_a_gone_window(display_->name()));
    EXPECT_EQ(notes.reported(), std::vector<std::string>{"MapWindow"});
}

TEST_F(LiveWindow, SmallChangesAfterTheFirstFrameShowExactly) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    ChildProcess game({OMBRAK_PROGRAM, "--window", "--data", world.folder().string()}, environment_);
    const auto window = find_window(display_->name(), "Ombrak", 20s);
    ASSERT_TRUE(window) << "no window appeared";
    std::string first;
    const Screen title = play_headless(world, "").last;
    ASSERT_TRUE(shot_when(*window, [&](const Image& shot) { return wrong_pixels(shot, title, first) == 0; }));

    // A letter, a name, then single steps: each frame changes a few cells.
    xdotool("windowfocus --sync " + *window);
    for (const auto& [keys, typed] : {std::pair<std::string, std::string>{"n", "n"}, {"nBob{enter}", "B o b Return"},
                                      {"nBob{enter}{right}", "Right"}, {"nBob{enter}{right}{down}", "Down"}}) {
        const Screen expected = play_headless(world, keys).last;
        xdotool("key " + typed);
        const auto image = shot_when(*window, [&](const Image& shot) { return wrong_pixels(shot, expected, first) == 0; });
        ASSERT_TRUE(image) << keys;
        EXPECT_EQ(wrong_pixels(*image, expected, first), 0) << keys << ": " << first;
    }
}

// A key pressed while a message stands ends the pause and then acts: the
// player moves, at each of the pauses met most.
TEST_F(LiveWindow, AKeyThatEndsAPauseThenActs) {
    FixtureWorld world;
    write_pause_world(world);
    ChildProcess game({OMBRAK_PROGRAM, "--window", "--data", world.folder().string(), "--saves", world.folder().string()},
                      environment_);
    const auto window = find_window(display_->name(), "Ombrak", 20s);
    ASSERT_TRUE(window) << "no window appeared";
    xdotool("windowfocus --sync " + *window);
    const auto type = [&](const std::string& script) {
        static const std::map<std::string, std::string> named{{"{up}", "Up"},       {"{down}", "Down"},
                                                              {"{left}", "Left"},   {"{right}", "Right"},
                                                              {"{enter}", "Return"}, {"#", "numbersign"}};
        std::string names;
        for (const std::string& key : script_keys(script)) {
            names += " " + (named.contains(key) ? named.at(key) : key);
        }
        if (!names.empty()) {
            xdotool("key" + names);
        }
    };
    std::string first;
    const auto shows = [&](const Screen& expected) {
        const auto image = shot_when(*window, [&](const Image& shot) { return wrong_pixels(shot, expected, first) == 0; });
        return image && wrong_pixels(*image, expected, first) == 0;
    };
    ASSERT_TRUE(shows(play_headless(world, "").last)) << first;
    std::string played = load_walker;
    type(played);
    ASSERT_TRUE(shows(play_headless(world, played).last)) << first;
    for (const PausedStep& step : paused_steps()) {
        SCOPED_TRACE(step.name);
        type(step.walk);
        played += step.walk;
        ASSERT_TRUE(shows(play_headless(world, played).last)) << first;
        type(step.trigger);
        ASSERT_TRUE(shows(play_headless(world, played + step.trigger).last_paused)) << first;
        type(step.arrow);
        played += step.trigger + step.arrow;
        ASSERT_TRUE(shows(play_headless(world, played).last)) << first;
    }
}

// With no window manager to grant full screen the window keeps its size:
// whatever size it really has, the whole picture is drawn to fit it, and
// toggling back draws it whole again.
TEST_F(LiveWindow, FullScreenWithoutAWindowManagerDrawsAtTheWindowsRealSize) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    ChildProcess game({OMBRAK_PROGRAM, "--window", "--data", world.folder().string(), "--saves", world.folder().string()},
                      environment_);
    const auto window = find_window(display_->name(), "Ombrak", 20s);
    ASSERT_TRUE(window) << "no window appeared";
    std::string first;
    const Screen title = play_headless(world, "").last;
    ASSERT_TRUE(shot_when(*window, [&](const Image& shot) { return wrong_pixels(shot, title, first) == 0; }));
    xdotool("windowfocus --sync " + *window);
    // A key after each toggle: once its answer shows, the toggle is behind it.
    for (const auto& [toggle, key, keys] : {std::tuple<std::string, std::string, std::string>{"to full screen", "n", "n"},
                                            {"back", "B", "nB"}}) {
        SCOPED_TRACE(toggle);
        xdotool("key alt+Return " + key);
        const Screen expected = play_headless(world, keys).last;
        const auto image = shot_when(*window, [&](const Image& shot) { return wrong_pixels(shot, expected, first) == 0; });
        ASSERT_TRUE(image);
        EXPECT_EQ(wrong_pixels(*image, expected, first), 0) << image->width << "x" << image->height << ": " << first;
    }
}

TEST_F(LiveWindow, OpensFullScreenWhenAskedFor) {
    ::setenv("DISPLAY", display_->name().c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
    // The X and GL libraries keep what they allocate until the process ends.
    __lsan::ScopedDisabler graphics_libraries;
#endif
    for (const bool full_screen : {false, true}) {
        std::string why_not;
        const auto backend = open_play_backend(BackendChoice::window, std::nullopt, why_not, full_screen);
        const auto* window = dynamic_cast<const WindowBackend*>(backend.get());
        ASSERT_NE(window, nullptr) << why_not;
        EXPECT_EQ(window->full_screen(), full_screen);
    }
}
